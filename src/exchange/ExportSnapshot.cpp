/*
 * Copies the part of the document to be exported into a flat list of ExportNode values, in the
 * node list's order, so parents come before their children. The constructor finds the range of
 * node-list indexes that the scope covers. add() copies each node's title, uid, date, tags and
 * stored text. It rebases depth and parent so that the scope's top node sits at depth 0 with no
 * parent.
 */
#include "exchange/ExportSnapshot.h"

#include "crypto/RecordCipher.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/RecordLink.h"
#include "document/RecordText.h"
#include "merge/NodeFields.h"

namespace scrivora::exchange {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The last node that belongs to the scope starting at `root`.
size_t scopeEnd(const std::vector<DocumentNode>& all, size_t root, bool withSubtree) {
    // `end` is one past the scope. For depths 0,1,2,1,0 and root 0 it stops at 4; without the
    // subtree it is root + 1.
    size_t end = root + 1;
    if (withSubtree)
        while (end < all.size() && all[end].depth > all[root].depth) ++end;
    return end;
}

}  // namespace

ExportSnapshot::ExportSnapshot(const XmlDocument& document, Scope scope, const QStringList& passwords) {
    const std::vector<DocumentNode> all = buildNodeList(document.documentElement());
    // A root index past the list's end is treated like -1.
    const bool whole = scope.root < 0 || static_cast<size_t>(scope.root) >= all.size();
    const size_t begin = whole ? 0 : static_cast<size_t>(scope.root);
    const size_t end = whole ? all.size() : scopeEnd(all, begin, scope.withSubtree);
    const int baseDepth = whole ? 0 : all[begin].depth;
    // The parents as snapshot indexes: the list's own, shifted by where the scope starts.
    for (size_t index = begin; index < end; ++index) {
        // For a scope starting at list index 5, a node whose list parent is 6 gets snapshot parent
        // 1.
        const int parent = index == begin ? -1 : all[index].parent - static_cast<int>(begin);
        add(document, all[index], all[index].depth - baseDepth, parent < 0 ? -1 : parent, passwords);
    }
}

void ExportSnapshot::add(const XmlDocument& document, const DocumentNode& node, int depth, int parent,
                         const QStringList& passwords) {
    ExportNode exported;
    exported.depth = depth;
    exported.parent = parent;
    exported.title = node.title;
    exported.isRecord = node.isRecord;
    exported.uid = RecordLink::uidOf(node.element);
    exported.date = QString::fromUtf8(node.element.attribute("date").value());
    for (const std::string_view tag : NodeFields::of(node.element).tags()) exported.tags << fromView(tag);
    const QByteArray stored = recordBytes(FindContentInXMLData(document, node.element));
    // The passwords are tried in order and the first that deciphers wins; a record that none opens
    // keeps null text and is marked locked.
    if (!isEncryptedRecord(node.element)) {
        exported.text = stored;
    } else {
        for (const QString& password : passwords)
            if (std::optional<QByteArray> plain = decipherRecordText(password, stored)) {
                exported.text = std::move(*plain);
                deciphered_ = true;
                break;
            }
        exported.locked = exported.text.isNull();
    }
    nodes_.push_back(std::move(exported));
}

}  // namespace scrivora::exchange
