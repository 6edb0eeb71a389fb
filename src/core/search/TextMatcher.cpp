#include "search/TextMatcher.h"

#include "search/RecordSearch.h"

namespace scrivora {

namespace {

bool isWordCharacter(QChar ch) {
    return ch.isLetterOrNumber() || ch == u'_';
}

}  // namespace

TextMatcher::TextMatcher(const QString& searchText, MatchOptions options) : options_(options) {
    const QString folded = RecordSearch::normalizedSearchText(searchText);
    if (folded.isEmpty()) return;
    const QString trimmed = RecordSearch::trimmedSearchText(searchText);
    needle_ = options_.matchCase && !options_.regularExpression ? trimmed : folded;
    if (!options_.regularExpression) return;
    QString pattern = trimmed;
    if (options_.wholeWord) pattern = QStringLiteral("\\b(?:") + pattern + QStringLiteral(")\\b");
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options_.matchCase) flags |= QRegularExpression::CaseInsensitiveOption;
    expression_ = QRegularExpression(pattern, flags);
    if (!expression_.isValid())
        errorText_ = QStringLiteral("%1 (%2)")
                         .arg(expression_.errorString())
                         .arg(expression_.patternErrorOffset() - (options_.wholeWord ? 5 : 0));
}

Occurrences TextMatcher::find(const QString& text, const QString& folded) const {
    if (isEmpty() || text.isEmpty()) return {};
    if (options_.regularExpression) return findExpression(text);
    return findPlain(options_.matchCase ? text : folded);
}

Occurrences TextMatcher::findPlain(const QString& text) const {
    Occurrences found;
    for (qsizetype at = text.indexOf(needle_); at >= 0; at = text.indexOf(needle_, at + 1)) {
        if (options_.wholeWord && !standsAlone(text, at, needle_.size())) continue;
        if (found.count++ == 0) {
            found.start = int(at);
            found.length = int(needle_.size());
        }
    }
    return found;
}

// An expression that can match nothing at all would be found everywhere; only what it takes counts.
Occurrences TextMatcher::findExpression(const QString& text) const {
    Occurrences found;
    for (QRegularExpressionMatchIterator it = expression_.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() == 0) continue;
        if (found.count++ == 0) {
            found.start = int(match.capturedStart());
            found.length = int(match.capturedLength());
        }
    }
    return found;
}

bool TextMatcher::standsAlone(const QString& text, qsizetype start, qsizetype length) const {
    const qsizetype end = start + length;
    return (start == 0 || !isWordCharacter(text.at(start - 1))) &&
           (end >= text.size() || !isWordCharacter(text.at(end)));
}

}  // namespace scrivora
