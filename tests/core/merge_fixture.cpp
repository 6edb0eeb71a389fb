/*
 * Helpers for merge tests: build a document from a body fragment, get the XML text it saves as,
 * and turn a change list into one compact string that tests compare.
 */
#include "core/merge_fixture.h"

#include "document/DocumentFile.h"

#include <QStringList>

#include <utility>

namespace scrivora::testing {

std::unique_ptr<XmlDocument> documentOf(const QByteArray& body, const QByteArray& rootAttributes) {
    auto document = std::make_unique<XmlDocument>();
    loadDocumentContent(*document,
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents" + rootAttributes + ">" +
                            body + "</helpcontents>",
                        nullptr);
    return document;
}

QByteArray xmlTextOf(const QByteArray& body) {
    return documentOf(body)->xmlText();
}

QString describeChanges(const std::vector<NodeChange>& changes) {
    // The table's order fixes the order of the words, whatever set of bits a change carries.
    static const std::pair<unsigned, const char*> kWords[] = {
        {Added, "added"},
        {Deleted, "deleted"},
        {Renamed, "renamed"},
        {Moved, "moved"},
        {TextChanged, "text"},
        {TagsChanged, "tags"},
        {AttributesChanged, "attributes"},
        {Conflict, "conflict"},
        {Kept, "kept"},
        {Unpaired, "unpaired"},
        {OrderConflict, "order"},
    };
    QStringList described;
    for (const NodeChange& change : changes) {
        QStringList what;
        for (const auto& [flag, word] : kWords)
            if (change.what & flag) what << QString::fromLatin1(word);
        // A deleted change has no after node, so its before node names it; a node with no title
        // attribute gives an empty name, as pugixml returns an empty value. For example
        // "Intro:renamed,moved".
        const pugi::xml_node node = change.after ? change.after : change.before;
        described << QString::fromUtf8(node.attribute("title").value()) + u':' + what.join(u',');
    }
    return described.join(u' ');
}

}  // namespace scrivora::testing
