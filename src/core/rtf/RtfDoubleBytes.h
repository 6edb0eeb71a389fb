#pragma once

#include <QByteArrayView>
#include <QString>

namespace scrivora {
class CodePage;
}

namespace scrivora::rtf {

struct RtfToken;

// Text in a double-byte code page (Shift-JIS, GBK, Korean, Big5 under \ansicpg932 and the like): a
// lead byte and its trail byte make one character. Writers put the two as \'xx escapes or the trail
// as a plain letter right after the escape, so a lead byte at the end of one piece waits here for the
// next piece; anything else in between (a group, a control word) drops it.
class RtfDoubleBytes {
public:
    // The characters of text bytes and of the escapes of a HexBytes token from the first-th on.
    QString decode(const CodePage& page, QByteArrayView bytes);
    QString decodeEscapes(const CodePage& page, const RtfToken& token, int first);
    void interrupt() { lead_ = -1; }

private:
    void add(const CodePage& page, unsigned char byte, QString& text);

    const CodePage* page_ = nullptr;
    int lead_ = -1;
};

}  // namespace scrivora::rtf
