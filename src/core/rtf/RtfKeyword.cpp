/*
 * Finds the keyword for a control word in the table of spellings, and gives the character that a
 * control symbol stands for.
 */
#include "rtf/RtfKeyword.h"

#include "rtf/RtfWordTable.h"

namespace scrivora::rtf {

namespace {

constexpr RtfWordTable<RtfKeyword> kWords(kKeywordSpellings);

}  // namespace

RtfKeyword keywordOf(QByteArrayView word) {
    const RtfKeyword* found = kWords.find(word);
    return found ? *found : RtfKeyword::Unknown;
}

char16_t characterOfSymbol(int symbol) {
    switch (symbol) {
        case '~':
            return u'\x00A0';
        case '-':
            return u'\x00AD';
        case '_':
            return u'\x2011';
        case '\\':
        case '{':
        case '}':
            return static_cast<char16_t>(symbol);
        default:
            // Other symbols give 0 and add no character.
            return 0;
    }
}

}  // namespace scrivora::rtf
