/*
 * Builds the font table as \fonttbl is read and picks the code page for a font's \'xx bytes. begin
 * opens a pending font and stores the one before it, setCharset, setCodePage and the name calls
 * fill the pending font, and finish stores it under its number. A ';' in the name text or the next
 * begin calls finish, so a font needs no ';' to be kept. codePageOf looks first at the font's own
 * code page, then at its charset, then falls back to the document's ANSI page.
 */
#include "rtf/RtfFontTable.h"

#include "codepage/CodePage.h"

namespace scrivora::rtf {

namespace {

// The Windows charsets, the double-byte ones of East Asia among them, and the old Mac ones.
int codePageOfCharset(int charset) {
    // Any charset not listed here, -1 included (a font with no \fcharsetN), gives 0.
    switch (charset) {
        case 0:
            return 1252;
        case 77:
            return 10000;
        case 78:
            return 10001;
        case 79:
            return 10003;
        case 80:
            return 10008;
        case 81:
            return 10002;
        case 89:
            return 10007;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return 0;
    }
}

}  // namespace

void RtfFontTable::begin(int number) {
    // A font whose name had no ';' is stored here, before its number is overwritten.
    finish();
    pendingNumber_ = number;
}

// A control character names no font, and the writer drops it: two names that differ only in one would
// be one font once written and read back.
void RtfFontTable::addName(QStringView text) {
    for (const QChar ch : text) {
        // Once finish has run, pendingNumber_ is -1, so name text after the ';' is dropped at the
        // next finish.
        if (ch == u';')
            finish();
        else if (ch.unicode() >= 0x20)
            pending_.name += ch;
    }
}

void RtfFontTable::addAltName(QStringView text) {
    for (const QChar ch : text) {
        // Unlike the name, a ';' here does not end the font; it is only left out of the
        // alternative name.
        if (ch != u';' && ch.unicode() >= 0x20) altName_ += ch;
    }
}

void RtfFontTable::finish() {
    // Only a font opened by begin is stored, so a second finish (a ';' and then the group's end)
    // stores nothing.
    if (pendingNumber_ >= 0) {
        const QString alt = altName_.trimmed();
        // A name of only spaces counts as empty, so the plain name is kept.
        pending_.name = alt.isEmpty() ? pending_.name.trimmed() : alt;
        // A repeated font number replaces the earlier font: the last one wins.
        fonts_.insert(pendingNumber_, pending_);
        ++generation_;
    }
    pendingNumber_ = -1;
    pending_ = {};
    altName_.clear();
}

const RtfFont* RtfFontTable::font(int number) const {
    const auto found = fonts_.constFind(number);
    // The pointer can move when a later insert grows the hash; the generation count changes
    // whenever that can happen.
    return found == fonts_.constEnd() ? nullptr : &*found;
}

const CodePage* RtfFontTable::codePageOf(const RtfFont* font, const CodePage* ansi) {
    if (!font) return ansi;
    // A \cpgN the CodePage class knows wins over the charset.
    if (const CodePage* page = CodePage::byNumber(font->codePage)) return page;
    if (const CodePage* page = CodePage::byNumber(codePageOfCharset(font->charset))) return page;
    return ansi;
}

}  // namespace scrivora::rtf
