/*
 * Rewrites the links of a document about to be exported as HTML. Web, mail and local-file
 * addresses stay links in their fully encoded form, and a record link is pointed at the file the
 * caller names for that record's uid. Any other link loses its anchor and becomes plain text.
 * Links are first collected as position ranges, then each range is reformatted through a cursor.
 */
#include "exchange/HtmlLinks.h"

#include "document/LinkScheme.h"
#include "document/RecordLink.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace scrivora::exchange {

namespace {

struct LinkRun {
    int start;
    int end;
    QTextCharFormat format;
};

// Path, Record and Other links are never kept here; a Web, Mail or LocalFile address is kept only
// when QUrl finds it valid.
bool isExported(const QUrl& url) {
    switch (LinkScheme::of(url)) {
        case LinkScheme::Kind::Web:
        case LinkScheme::Kind::Mail:
        case LinkScheme::Kind::LocalFile:
            return url.isValid();
        case LinkScheme::Kind::Path:
        case LinkScheme::Kind::Record:
        case LinkScheme::Kind::Other:
            break;
    }
    return false;
}

// The address a run's link is exported with; empty for none.
QString exportedHref(const QUrl& url, const HtmlLinks::RecordFileHref& recordHref) {
    // An empty href from the callback, for a record with no exported file, drops the link like any
    // refused one.
    if (LinkScheme::of(url) == LinkScheme::Kind::Record) return recordHref(RecordLink::uidOf(url));
    return isExported(url) ? url.toString(QUrl::FullyEncoded) : QString();
}

// The run's format as exported: its checked address, or no link at all.
QTextCharFormat exportedFormat(QTextCharFormat format, const HtmlLinks::RecordFileHref& recordHref) {
    const QString href = exportedHref(LinkScheme::fromHref(format.anchorHref()), recordHref);
    if (!href.isEmpty()) {
        format.setAnchorHref(href);
    } else {
        // Both the anchor flag and the href go, so the run becomes plain text and keeps the rest
        // of its character formatting.
        format.setAnchor(false);
        format.clearProperty(QTextFormat::AnchorHref);
    }
    return format;
}

QList<LinkRun> linkRuns(const QTextDocument& document) {
    QList<LinkRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                runs.append({fragment.position(), fragment.position() + fragment.length(), format});
        }
    return runs;
}

}  // namespace

void HtmlLinks::keepOnlySafe(QTextDocument& document, const RecordFileHref& recordHref) {
    // Formats are changed once the walk is over: setting one may merge or split the fragments walked.
    for (const LinkRun& run : linkRuns(document)) {
        QTextCursor cursor(&document);
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(exportedFormat(run.format, recordHref));
    }
}

}  // namespace scrivora::exchange
