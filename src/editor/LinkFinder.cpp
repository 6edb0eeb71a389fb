/*
 * Finds links in a paragraph. A cheap substring test skips text that cannot hold one, then a
 * case-insensitive pattern matches each address up to a blank, angle bracket or quote. Trailing
 * punctuation is trimmed from every match; linkAt and urlOf build on find.
 */
#include "editor/LinkFinder.h"

#include "document/LinkScheme.h"

#include <QRegularExpression>

namespace scrivora {

namespace {

const QRegularExpression& linkPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("\\b(?:(?:https?|ftp|file|news|nntp|telnet|gopher|wais|prospero)://|mailto:|www\\.)"
                       "[^\\s<>\"]+"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

qsizetype withoutClosingPunctuation(const QString& text, qsizetype start, qsizetype length) {
    static const QString closing = QStringLiteral(".,;:!?)]}'");
    while (length > 0 && closing.contains(text.at(start + length - 1))) --length;
    return length;
}

// Every address the pattern takes holds one of these; text without any, nearly every paragraph of a
// record, is not given to the pattern at all.
bool mayHoldLink(const QString& text) {
    return text.contains(u"://") || text.contains(u"mailto:", Qt::CaseInsensitive) ||
           text.contains(u"www.", Qt::CaseInsensitive);
}

}  // namespace

QList<LinkFinder::Link> LinkFinder::find(const QString& text) {
    QList<Link> links;
    if (!mayHoldLink(text)) return links;
    for (QRegularExpressionMatchIterator it = linkPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype length =
            withoutClosingPunctuation(text, match.capturedStart(), match.capturedLength());
        links.append({match.capturedStart(), length});
    }
    return links;
}

QString LinkFinder::linkAt(const QString& text, qsizetype offset) {
    // Runs find afresh on each call; the end is exclusive, so the character just after a link
    // matches nothing.
    for (const Link& link : find(text))
        if (offset >= link.start && offset < link.start + link.length)
            return text.mid(link.start, link.length);
    return {};
}

QUrl LinkFinder::urlOf(const QString& link) {
    if (link.startsWith(QStringLiteral("www."), Qt::CaseInsensitive)) return QUrl::fromUserInput(link);
    return LinkScheme::fromHref(link);
}

}  // namespace scrivora
