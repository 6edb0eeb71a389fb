#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace scrivora {

class XmlDocument;

// What tells two versions of a document's XML text apart: their text apart from the date a save stamps
// on the root, taken a piece at a time as the text is serialised, so that no copy of the text is
// needed. A CRC-32 and an Adler-32 of the text and its length: hundreds of megabytes pass at memory
// speed, where a cryptographic hash took seconds; they tell changes apart, and who could forge a
// collision could write the file anyway.
class ContentDigest {
public:
    // Pieces of any size; the digest is that of their concatenation.
    void add(QByteArrayView piece);
    // The digest of all pieces added; the object is spent.
    QByteArray result();

    static QByteArray of(QByteArrayView xmlText);
    // The digest of the document's serialisation (XmlDocument::xmlText), without holding that text.
    static QByteArray of(const XmlDocument& document);

private:
    // Until the root's start tag is whole the text is held, so that its stamp can be left out.
    static constexpr qsizetype kHeadLimit = qsizetype(1) << 16;

    void takeHead(QByteArrayView head);
    void take(QByteArrayView text);

    QByteArray head_;
    bool headTaken_ = false;
    std::uint32_t crc_ = 0;
    std::uint32_t adler_ = 1;
    std::uint64_t size_ = 0;
};

}  // namespace scrivora
