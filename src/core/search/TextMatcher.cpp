#include "search/TextMatcher.h"

#include "search/RecordSearch.h"

#include <cstring>

namespace scrivora {

namespace {

bool isWordCharacter(char32_t ch) {
    return QChar::isLetterOrNumber(ch) || ch == U'_';
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The character whose UTF-8 form starts at `at`.
char32_t decodeAt(const char* at, const char* end) {
    const auto lead = static_cast<unsigned char>(*at);
    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t ch = following ? lead & (0x3F >> following) : lead;
    for (int i = 1; i <= following && at + i < end; ++i) ch = (ch << 6) | (static_cast<unsigned char>(at[i]) & 0x3F);
    return ch;
}

// The place of `at` in the text as UTF-16 units, which the snippet counts in.
int utf16Offset(const char* begin, const char* at) {
    int units = 0;
    for (const char* byte = begin; byte < at; ++byte)
        if (!isContinuation(*byte)) units += static_cast<unsigned char>(*byte) >= 0xF0 ? 2 : 1;
    return units;
}

// No letter, digit or underscore touches the bytes [at, at + length) on either side.
bool standsAloneIn(const char* begin, const char* end, const char* at, qsizetype length) {
    if (at > begin) {
        const char* before = at - 1;
        while (before > begin && isContinuation(*before)) --before;
        if (isWordCharacter(decodeAt(before, end))) return false;
    }
    return at + length >= end || !isWordCharacter(decodeAt(at + length, end));
}

bool isWordCharacter(QChar ch) {
    return isWordCharacter(char32_t(ch.unicode()));
}

// The bytes of folded notes, Russian and English, from the most common on, as UTF-8: the search looks
// for the rarest byte of the search text with memchr, which skims far faster than comparing, and
// compares only where that byte stands.
int commonness(char byte) {
    static const QByteArray common =
        QStringLiteral(" eоtеaаoиiнnтsсrрhвlлdкcмuдmпfуpяgыwьyгbзvбkчxйjхqжzшюцщэфъ\n.,0123456789-ё").toUtf8();
    const qsizetype at = common.indexOf(byte);
    return at < 0 ? -1 : int(common.size() - at);
}

qsizetype rarestByte(const QByteArray& needle) {
    qsizetype rarest = 0;
    for (qsizetype at = 1; at < needle.size(); ++at)
        if (commonness(needle.at(at)) < commonness(needle.at(rarest))) rarest = at;
    return rarest;
}

}  // namespace

TextMatcher::TextMatcher(const QString& searchText, MatchOptions options) : options_(options) {
    const QString folded = RecordSearch::normalizedSearchText(searchText);
    if (folded.isEmpty()) return;
    const QString trimmed = RecordSearch::trimmedSearchText(searchText);
    needle_ = options_.matchCase && !options_.regularExpression ? trimmed : folded;
    foldedNeedle_ = folded.toUtf8();
    foldedLength_ = int(folded.size());
    rareAt_ = rarestByte(foldedNeedle_);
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

// Folding maps each character on its own, so a text that holds the search text as written holds it
// folded too: the folded bytes rule out most texts before any is read as written.
Occurrences TextMatcher::find(const FoldedText& text) const {
    if (isEmpty() || text.isEmpty()) return {};
    if (options_.regularExpression) return findExpression(text.original());
    if (!options_.matchCase) return findFolded(text.folded());
    const QByteArray& folded = text.folded();
    if (!memmem(folded.constData(), size_t(folded.size()), foldedNeedle_.constData(), size_t(foldedNeedle_.size())))
        return {};
    return findPlain(text.original());
}

Occurrences TextMatcher::findFolded(const QByteArray& text) const {
    Occurrences found;
    const char* begin = text.constData();
    const char* end = begin + text.size();
    const qsizetype length = foldedNeedle_.size();
    if (text.size() < length) return found;
    const char rare = foldedNeedle_.at(rareAt_);
    const char* marksEnd = end - (length - rareAt_ - 1);  // past the last place the rare byte may stand
    for (const char* mark = begin + rareAt_; mark < marksEnd; ++mark) {
        mark = static_cast<const char*>(std::memchr(mark, rare, size_t(marksEnd - mark)));
        if (!mark) break;
        const char* at = mark - rareAt_;
        if (std::memcmp(at, foldedNeedle_.constData(), size_t(length)) != 0) continue;
        if (options_.wholeWord && !standsAloneIn(begin, end, at, length)) continue;
        if (found.count++ == 0) {
            found.start = utf16Offset(begin, at);
            found.length = foldedLength_;
        }
    }
    return found;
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
