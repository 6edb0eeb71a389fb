#pragma once

#include <QByteArrayView>
#include <QString>

namespace scrivora {
class CodePage;
}

namespace scrivora::rtf {

struct RtfToken;

// Text in a code page whose characters take more than one byte: a double-byte one (Shift-JIS, GBK,
// Korean, Big5 under \ansicpg932 and the like), where a lead byte and its trail byte make one
// character, or UTF-8 (a font's \cpg65001). Writers put the bytes as \'xx escapes or the last as a
// plain letter right after the escapes, so a character begun at the end of one piece waits here for
// the next piece; anything else in between (a group, a control word) drops it.
class RtfDoubleBytes {
public:
    // The characters of text bytes and of the escapes of a HexBytes token from the first-th on.
    QString decode(const CodePage& page, QByteArrayView bytes);
    QString decodeEscapes(const CodePage& page, const RtfToken& token, int first);
    void interrupt() {
        lead_ = -1;
        utf8Missing_ = 0;
    }

private:
    void add(const CodePage& page, unsigned char byte, QString& text);
    void addUtf8(unsigned char byte, QString& text);
    void finishUtf8(QString& text) const;

    const CodePage* page_ = nullptr;
    int lead_ = -1;
    char32_t utf8Code_ = 0;
    int utf8Missing_ = 0;  // continuation bytes still to come
    int utf8Length_ = 0;
};

}  // namespace scrivora::rtf
