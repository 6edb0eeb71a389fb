#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

#include "codepage/CodePage.h"
#include "rtf/RtfTokenizer.h"

namespace scrivora::rtf {

// The plain text of a record as it is extracted. Nearly every token adds a piece, so pieces are
// decoded straight into the string's storage, inline, rather than appended one QString call at a
// time. Control characters other than tab are not text and are dropped. Separators wait until text
// follows them.
class RtfTextBuffer {
public:
    explicit RtfTextBuffer(qsizetype expectedSize);

    // Bytes of a text run in `page`.
    void appendBytes(QByteArrayView bytes, const CodePage& page) {
        const char16_t* shown = shownCharacters(page);
        QChar* out = reserve(bytes.size());
        for (const char byte : bytes) out = put(out, shown[static_cast<unsigned char>(byte)]);
        commit(out);
    }
    // The escapes of a HexBytes token from the index-th on, in `page`.
    void appendEscapes(const RtfToken& token, int first, const CodePage& page) {
        const char16_t* shown = shownCharacters(page);
        QChar* out = reserve(token.parameter - first);
        for (int i = first; i < token.parameter; ++i) out = put(out, shown[token.hexByte(i)]);
        commit(out);
    }
    void append(char16_t ch);
    // A paragraph mark only shows when something follows it, so a final one adds no empty line.
    void breakLine();
    void endCell();
    void endRow();
    QString take();

private:
    static bool isText(char16_t ch) { return ch >= 0x20 || ch == u'\t'; }
    // Writes without a branch: a dropped character, 0, is overwritten by the next.
    static QChar* put(QChar* out, char16_t shown) {
        *out = QChar(shown);
        return out + (shown != 0);
    }
    // The text each byte stands for in `page`, 0 for control characters; made again only when the
    // code page changes, which is seldom within a record.
    const char16_t* shownCharacters(const CodePage& page) {
        if (&page != shownPage_) showPage(page);
        return shown_.data();
    }
    void showPage(const CodePage& page);

    // Where the next characters go, with room for `count` of them after the pending separators.
    QChar* reserve(qsizetype count) {
        if (size_ + 2 + count > capacity_) grow(count);
        return data_ + size_ + pendingSeparators();
    }
    // Keeps what was written from reserve() up to `end`, with the separators before it; when nothing
    // was written, the separators stay pending.
    void commit(QChar* end) {
        if (end == data_ + size_ + pendingSeparators()) return;
        writeSeparators(data_ + size_);
        size_ = end - data_;
    }
    void grow(qsizetype count);
    void flushSeparators();
    // Returns the position after them.
    QChar* writeSeparators(QChar* at);
    int pendingSeparators() const { return int(cellSeparatorPending_) + int(lineBreakPending_); }

    QString text_;
    std::array<char16_t, 256> shown_{};
    const CodePage* shownPage_ = nullptr;
    QChar* data_ = nullptr;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
    bool lineBreakPending_ = false;
    bool cellSeparatorPending_ = false;
};

}  // namespace scrivora::rtf
