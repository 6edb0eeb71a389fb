/*
 * Splits a paragraph into the spans a dictionary should check. inText cuts the text into tokens at
 * whitespace. addWords drops whole tokens that look like addresses or paths, then finds runs of
 * word characters in each remaining token, letting an apostrophe or hyphen join two of them. Runs
 * holding a digit or underscore are skipped. wordAt runs inText again and picks the span at a
 * position.
 */
#include "spelling/SpellingWords.h"

#include <QRegularExpression>

namespace scrivora {

namespace {

bool isApostrophe(QChar c) {
    // Counts the typographic right single quote U+2019 as an apostrophe, as well as the ASCII one.
    return c == u'\'' || c == u'\u2019';
}

bool isWordChar(QChar c) {
    // Combining marks count, so a letter followed by its accent mark stays inside one word.
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

// Apostrophes and hyphens belong to a word only between two of its letters: "don't", "кто-то".
bool joinsWord(QStringView token, qsizetype at) {
    const QChar c = token[at];
    if (!isApostrophe(c) && c != u'-') return false;
    // In "don't" the apostrophe sits between 'n' and 't' and joins them. In "'quoted'" both
    // apostrophes are at an end and do not.
    return at > 0 && at + 1 < token.size() && isWordChar(token[at - 1]) && isWordChar(token[at + 1]);
}

bool hasDotInside(QStringView token) {
    // Only dots with a word character on each side count. "notes.txt" gives true, while "end."
    // gives false, because the loop never looks at the last index.
    for (qsizetype i = 1; i + 1 < token.size(); ++i)
        if (token[i] == u'.' && isWordChar(token[i - 1]) && isWordChar(token[i + 1])) return true;
    return false;
}

// Addresses, paths and file names are not words of a language; "example.com" and "notes.txt" count
// among them, as does anything with a slash, a backslash or an at sign.
bool isPassedOver(QStringView token) {
    static const QRegularExpression scheme(
        QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*://|(mailto|file|tel|news|urn|data|javascript|scrivora):)"),
        QRegularExpression::CaseInsensitiveOption);
    if (token.contains(u'/') || token.contains(u'\\') || token.contains(u'@')) return true;
    if (token.startsWith(u'~')) return true;
    if (token.contains(u':') && scheme.match(token.toString()).hasMatch()) return true;
    return hasDotInside(token);
}

bool isSpace(QChar c) {
    // The object replacement character, which stands for an embedded object, separates tokens like
    // a space.
    return c.isSpace() || c == QChar::ObjectReplacementCharacter;
}

void addWords(QStringView text, qsizetype tokenStart, qsizetype tokenEnd, QList<SpellingWords::Span>& words) {
    const QStringView token = text.sliced(tokenStart, tokenEnd - tokenStart);
    // A token that is passed over yields no words at all, not even its letter runs.
    if (isPassedOver(token)) return;
    qsizetype i = 0;
    while (i < token.size()) {
        if (!isWordChar(token[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool holdsOther = false;
        while (i < token.size() && (isWordChar(token[i]) || joinsWord(token, i))) {
            // A digit or underscore anywhere in the joined run skips all of it. "mp3-player" is
            // one run, because the hyphen joins '3' and 'p', so neither part is checked.
            holdsOther = holdsOther || token[i].isDigit() || token[i] == u'_';
            ++i;
        }
        // Spans are stored relative to the whole text, not to the token.
        if (!holdsOther) words.append({tokenStart + start, i - start});
    }
}

}  // namespace

QList<SpellingWords::Span> SpellingWords::inText(QStringView text) {
    QList<Span> words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        const qsizetype start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (i > start) addWords(text, start, i, words);
    }
    return words;
}

SpellingWords::Span SpellingWords::wordAt(QStringView text, qsizetype at) {
    for (const Span& word : inText(text))
        if (word.start <= at && at <= word.start + word.length) return word;
    // An empty span is {0, 0}.
    return {};
}

}  // namespace scrivora
