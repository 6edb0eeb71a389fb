/*
 * Copies the text and replaces each UTF-16 unit that XML 1.0 forbids with U+FFFD, judging each
 * unit by its neighbours.
 */
#include "exchange/XmlSafeText.h"

namespace scrivora::exchange {

namespace {

bool allowed(const QString& text, qsizetype at) {
    const char16_t ch = text[at].unicode();
    if (ch < 0x20) return ch == u'\t' || ch == u'\n' || ch == u'\r';
    if (ch == 0xFFFE || ch == 0xFFFF) return false;
    // A surrogate passes only as half of a high-then-low pair, so a high surrogate at the end, or
    // a low one at the start, is replaced.
    if (QChar::isHighSurrogate(ch)) return at + 1 < text.size() && text[at + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(ch)) return at > 0 && text[at - 1].isHighSurrogate();
    return true;
}

}  // namespace

QString XmlSafeText::of(const QString& text) {
    QString safe = text;
    // Units are judged in the unchanged `text`, so replacing one unit cannot change how its
    // neighbour is judged.
    for (qsizetype at = 0; at < safe.size(); ++at)
        if (!allowed(text, at)) safe[at] = QChar::ReplacementCharacter;
    return safe;
}

}  // namespace scrivora::exchange
