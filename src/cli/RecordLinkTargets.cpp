/*
 * Makes a record's links readable in printed text by adding, after each one, the path of the
 * record it leads to. recordLinkEnds walks the loaded text fragment by fragment and collects the
 * end of each record link, and shownIn then inserts targetText at those ends. Text with no record
 * link is returned as it came in, without loading or saving it.
 */
#include "cli/RecordLinkTargets.h"

#include "cli/NodePath.h"
#include "document/LinkScheme.h"
#include "document/RecordLink.h"
#include "editor/rtf/RecordRtf.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace scrivora::cli {

namespace {

// A link's end as a character position in the loaded QTextDocument, and the href it leads to.
struct LinkEnd {
    int position;
    QString href;
};

// Where each run of a record link ends; a link split into runs by its formatting ends once.
QList<LinkEnd> recordLinkEnds(const QTextDocument& document) {
    QList<LinkEnd> ends;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            // Only anchors whose href is a record link count; other links and plain text are
            // passed over.
            if (!fragment.charFormat().isAnchor() || !RecordLink::isRecordLink(LinkScheme::fromHref(href)))
                continue;
            const int end = fragment.position() + fragment.length();
            // Joins a run with the one before it when it starts where that one ended and has the
            // same href. For example, runs at 10 (length 1) and 11 (length 1) give one end, 12,
            // not two.
            if (!ends.isEmpty() && ends.last().position == fragment.position() && ends.last().href == href)
                ends.last().position = end;
            else
                ends.append({end, href});
        }
    return ends;
}

}  // namespace

QByteArray RecordLinkTargets::shownIn(const QByteArray& recordBytes) const {
    // A quick test on the raw bytes: a record with no such address in it cannot hold a record
    // link, so it is returned unchanged.
    if (!recordBytes.contains("scrivora:record/")) return recordBytes;
    QTextDocument document;
    rtf::loadRecordText(document, recordBytes);
    const QList<LinkEnd> ends = recordLinkEnds(document);
    if (ends.isEmpty()) return recordBytes;
    // From the last link back, so that the positions before stay where they were.
    for (auto end = ends.crbegin(); end != ends.crend(); ++end) {
        QTextCursor cursor(&document);
        cursor.setPosition(end->position);
        // The empty format keeps the inserted target text from becoming part of the link it
        // follows.
        cursor.insertText(targetText(end->href), QTextCharFormat());
    }
    return rtf::saveRecordText(document);
}

QString RecordLinkTargets::targetText(const QString& href) const {
    // A uid that no element of the document carries gives a null node, shown as "a deleted
    // record".
    const pugi::xml_node target =
        RecordLink::findElement(root_, RecordLink::uidOf(LinkScheme::fromHref(href)));
    return QStringLiteral(" [→ %1]").arg(target ? nodePath(target) : QStringLiteral("a deleted record"));
}

}  // namespace scrivora::cli
