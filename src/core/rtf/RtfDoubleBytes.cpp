#include "rtf/RtfDoubleBytes.h"

#include "codepage/CodePage.h"
#include "rtf/RtfTokenizer.h"

namespace scrivora::rtf {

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

// A lead byte of another code page than the trail's (the font changed) is dropped.
void RtfDoubleBytes::add(const CodePage& page, unsigned char byte, QString& text) {
    if (&page != page_) {
        page_ = &page;
        lead_ = -1;
    }
    if (lead_ >= 0) {
        text += QChar(page.toUnicode(static_cast<unsigned char>(lead_), byte));
        lead_ = -1;
    } else if (page.isLeadByte(byte)) {
        lead_ = byte;
    } else {
        text += QChar(byte < 0x80 ? char16_t(byte) : page.toUnicode(byte));
    }
}

}  // namespace scrivora::rtf
