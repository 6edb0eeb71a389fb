#include "rtf/RtfDoubleBytes.h"

#include "codepage/CodePage.h"
#include "rtf/RtfTokenizer.h"

namespace scrivora::rtf {

namespace {

constexpr char16_t kReplacement = u'\xFFFD';

// The smallest code point that needs a sequence of `length` bytes: a shorter one is not UTF-8.
char32_t smallestOfLength(int length) {
    return length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
}

}  // namespace

QString RtfDoubleBytes::decode(const CodePage& page, QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) add(page, static_cast<unsigned char>(byte), text);
    return text;
}

QString RtfDoubleBytes::decodeEscapes(const CodePage& page, const RtfToken& token, int first) {
    QString text;
    text.reserve(token.parameter - first);
    for (int i = first; i < token.parameter; ++i)
        add(page, static_cast<unsigned char>(token.hexByte(i)), text);
    return text;
}

// A character begun in another code page than the one its next byte is in (the font changed) is
// dropped, and so is a pair the code page lacks, as other readers drop it.
void RtfDoubleBytes::add(const CodePage& page, unsigned char byte, QString& text) {
    if (&page != page_) {
        page_ = &page;
        interrupt();
    }
    if (page.isUtf8()) {
        addUtf8(byte, text);
    } else if (lead_ >= 0) {
        const char16_t ch = page.toUnicode(static_cast<unsigned char>(lead_), byte);
        if (ch != kReplacement) text += QChar(ch);
        lead_ = -1;
    } else if (page.isLeadByte(byte)) {
        lead_ = byte;
    } else {
        text += QChar(byte < 0x80 ? char16_t(byte) : page.toUnicode(byte));
    }
}

// A sequence cut short, a byte that starts none and an overlong or out-of-range one are each U+FFFD.
void RtfDoubleBytes::addUtf8(unsigned char byte, QString& text) {
    const bool continuation = (byte & 0xC0) == 0x80;
    if (utf8Missing_ > 0 && continuation) {
        utf8Code_ = utf8Code_ << 6 | (byte & 0x3F);
        if (--utf8Missing_ == 0) finishUtf8(text);
        return;
    }
    if (utf8Missing_ > 0) {
        text += QChar(kReplacement);
        utf8Missing_ = 0;
    }
    if (byte < 0x80) {
        text += QChar(byte);
        return;
    }
    utf8Length_ = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 0;
    if (utf8Length_ == 0) {
        text += QChar(kReplacement);
        return;
    }
    utf8Code_ = byte & (0x7F >> utf8Length_);
    utf8Missing_ = utf8Length_ - 1;
}

void RtfDoubleBytes::finishUtf8(QString& text) const {
    const bool valid = utf8Code_ >= smallestOfLength(utf8Length_) && utf8Code_ <= 0x10FFFF &&
                       (utf8Code_ < 0xD800 || utf8Code_ > 0xDFFF);
    if (!valid)
        text += QChar(kReplacement);
    else
        text += QString::fromUcs4(&utf8Code_, 1);
}

}  // namespace scrivora::rtf
