/*
 * Builds hostile input for the document reader: a zlib bomb written bit by bit as raw deflate, and
 * very wide, very deep or specially titled document XML, all in the same header and root element.
 */
#include "core/hostile_documents_fixture.h"

#include <QtEndian>

namespace scrivora::testing {

namespace {

// Deflate's bit order: fields from the least significant bit, Huffman codes from their most.
class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : out_(out) {}
    void field(quint32 value, int bits) {
        // Places value above the bits already pending and drains whole bytes, low end first; value
        // must fit in bits, as nothing masks it.
        pending_ |= quint64(value) << count_;
        count_ += bits;
        while (count_ >= 8) {
            out_.append(static_cast<char>(pending_ & 0xFF));
            pending_ >>= 8;
            count_ -= 8;
        }
    }
    void code(quint32 value, int bits) {
        // Huffman codes go out highest bit first, one bit at a time through field.
        for (int bit = bits - 1; bit >= 0; --bit) field((value >> bit) & 1, 1);
    }
    void flush() {
        // Pads with zero bits up to the next byte boundary.
        if (count_ > 0) field(0, 8 - count_);
    }

private:
    QByteArray& out_;
    quint64 pending_ = 0;
    int count_ = 0;
};

QByteArray document(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpcontents>" + body + "</helpcontents>";
}

}  // namespace

QByteArray zeroBomb(qint64 copies) {
    QByteArray out("\x78\xDA");
    // Each copy costs 13 bits: an 8-bit length code plus a 5-bit distance code.
    out.reserve(static_cast<qsizetype>(copies * 13 / 8 + 16));
    BitWriter bits(out);
    bits.field(1, 1);    // the final block
    bits.field(1, 2);    // fixed Huffman codes
    bits.code(0x30, 8);  // literal 0
    for (qint64 i = 0; i < copies; ++i) {
        bits.code(0xC5, 8);  // length 258
        bits.code(0, 5);     // distance 1
    }
    bits.code(0, 7);  // end of block
    bits.flush();
    // Adler-32 of n zero bytes: a stays 1, b adds a once per byte.
    const quint32 b = static_cast<quint32>((1 + 258 * copies) % 65521);
    char check[4];
    qToBigEndian<quint32>((b << 16) | 1, check);
    out.append(check, 4);
    return out;
}

QByteArray wideDocumentXml(int count) {
    QByteArray body = "<section title=\"wide\">";
    body.reserve(count * 20 + 64);
    for (int i = 0; i < count; ++i) body += "<item title=\"r\"/>";
    return document(body + "</section>");
}

QByteArray deepDocumentXml(int depth) {
    QByteArray body;
    body.reserve(depth * 32);
    for (int i = 0; i < depth; ++i) body += "<section title=\"d\">";
    for (int i = 0; i < depth; ++i) body += "</section>";
    return document(body);
}

QByteArray titledDocumentXml(const QByteArray& title) {
    return document("<section title=\"" + title + "\"><item title=\"r\">text</item></section>");
}

}  // namespace scrivora::testing
