/*
 * Reads an OPML file into an ImportedTree. read parses the file, requires an opml/body element and
 * then lets addOutlines walk the outline elements depth first. Each outline without outline
 * children becomes a record; an outline with children becomes a container, plus a record inside it
 * when it has a note or link. Where OPML has alternative attribute names, the helpers take the
 * first one that is not empty.
 */
#include "exchange/OpmlReader.h"

#include "exchange/ImportFailure.h"
#include "exchange/ImportTextDocument.h"
#include "exchange/ImportedTree.h"
#include "exchange/SourceFile.h"

#include <QDateTime>
#include <QTextCursor>

namespace scrivora {

namespace {

QString attribute(pugi::xml_node element, const char* name) {
    return QString::fromUtf8(element.attribute(name).value());
}

QString titleOf(pugi::xml_node outline) {
    const QString text = attribute(outline, "text");
    // An empty text attribute falls back to title, so an outline with neither gets an empty title.
    return text.isEmpty() ? attribute(outline, "title") : text;
}

QString noteOf(pugi::xml_node outline) {
    const QString note = attribute(outline, "_note");
    return note.isEmpty() ? attribute(outline, "note") : note;
}

QString linkOf(pugi::xml_node outline) {
    // The first of url, htmlUrl and xmlUrl that is not empty is used; the rest are ignored.
    for (const char* name : {"url", "htmlUrl", "xmlUrl"})
        if (const QString link = attribute(outline, name); !link.isEmpty()) return link;
    return {};
}

QString textOf(pugi::xml_node outline) {
    ImportTextDocument document;
    document.setPlainText(noteOf(outline));
    if (const QString link = linkOf(outline); !link.isEmpty()) {
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        // A new block is started only after existing note text, so a link-only outline has the
        // link as its only paragraph.
        if (!document.isEmpty()) cursor.insertBlock();
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorHref(link);
        cursor.insertText(link, format);
    }
    // With no note and no link the text is empty, which lets addOutlines skip the extra record for
    // a container.
    return document.isEmpty() ? QString() : document.storedText();
}

QStringList tagsOf(pugi::xml_node outline) {
    QStringList tags;
    for (const QString& category : attribute(outline, "category").split(u',', Qt::SkipEmptyParts))
        tags << category.section(u'/', -1);
    return tags;
}

QDateTime dateOf(pugi::xml_node outline) {
    // Only RFC 2822 dates parse; anything else gives an invalid date.
    return QDateTime::fromString(attribute(outline, "created"), Qt::RFC2822Date);
}

}  // namespace

void OpmlReader::read(const QString& file, ImportedTree& tree) {
    tree.setCurrentFile(file);
    pugi::xml_document dom;
    parseSourceXml(file, dom);
    const pugi::xml_node body = dom.child("opml").child("body");
    // Without an opml/body element the file is reported as damaged.
    if (!body) throw ImportFailure{{ImportProblem::Kind::Damaged, file, QStringLiteral("no <opml><body> element")}};
    OpmlReader(tree).addOutlines(body, tree.root());
}

void OpmlReader::addOutlines(pugi::xml_node from, pugi::xml_node parent) {
    for (pugi::xml_node outline : from.children("outline")) {
        const QString title = titleOf(outline);
        // Being a leaf means having no outline child element, whatever other children the outline
        // has.
        if (!outline.child("outline")) {
            tree_.addRecord(parent, title, textOf(outline), dateOf(outline), tagsOf(outline));
            continue;
        }
        const pugi::xml_node container = tree_.addContainer(parent, title);
        ImportedTree::setTags(container, tagsOf(outline));
        // A container's note or link becomes a record of the same title inside it, placed before
        // its children.
        if (const QString text = textOf(outline); !text.isEmpty())
            tree_.addRecord(container, title, text, dateOf(outline), tagsOf(outline));
        addOutlines(outline, container);
    }
}

}  // namespace scrivora
