#include "document/ContentDigest.h"

#include "document/XmlDocument.h"

#include <libdeflate.h>

#include <algorithm>

namespace scrivora {

namespace {

const QByteArray Stamp = QByteArrayLiteral(" update_date=\"");

// Where the root's start tag ends, or -1 while it is not whole.
qsizetype rootTagEnd(QByteArrayView text) {
    const qsizetype root = text.indexOf("<helpcontents");
    return root < 0 ? -1 : text.indexOf('>', root);
}

}  // namespace

void ContentDigest::add(QByteArrayView piece) {
    if (headTaken_) {
        take(piece);
        return;
    }
    // A piece that holds the whole start tag, such as a whole text, is not copied.
    const bool whole = rootTagEnd(piece) >= 0 || piece.size() >= kHeadLimit;
    if (head_.isEmpty() && whole) {
        takeHead(piece);
        return;
    }
    head_.append(piece);
    if (rootTagEnd(head_) >= 0 || head_.size() >= kHeadLimit) {
        takeHead(head_);
        head_ = QByteArray();
    }
}

QByteArray ContentDigest::result() {
    if (!headTaken_) takeHead(head_);
    QByteArray digest;
    for (const std::uint64_t word : {std::uint64_t{crc_} << 32 | adler_, size_})
        for (int shift = 56; shift >= 0; shift -= 8) digest.append(static_cast<char>((word >> shift) & 0xFF));
    return digest;
}

QByteArray ContentDigest::of(QByteArrayView xmlText) {
    ContentDigest digest;
    digest.add(xmlText);
    return digest.result();
}

QByteArray ContentDigest::of(const XmlDocument& document) {
    ContentDigest digest;
    document.writeXml([&digest](QByteArrayView piece) { digest.add(piece); });
    return digest.result();
}

// The date each save stamps on the root is no content: a file written again unchanged, by a password
// change from a shell, differs from it in that date alone.
void ContentDigest::takeHead(QByteArrayView head) {
    headTaken_ = true;
    // Only the first bytes are searched, however the text came in pieces, so that the digest is the same.
    const QByteArrayView searched = head.first(std::min(head.size(), kHeadLimit));
    const qsizetype root = searched.indexOf("<helpcontents");
    const qsizetype rootEnd = rootTagEnd(searched);
    const qsizetype stamp = rootEnd < 0 ? -1 : searched.indexOf(Stamp, root);
    const qsizetype stampEnd =
        stamp < 0 || stamp > rootEnd ? -1 : searched.indexOf('"', stamp + Stamp.size());
    if (stampEnd < 0) {
        take(head);
    } else {
        take(head.first(stamp));
        take(head.sliced(stampEnd + 1));
    }
}

void ContentDigest::take(QByteArrayView text) {
    const auto size = static_cast<std::size_t>(text.size());
    crc_ = libdeflate_crc32(crc_, text.data(), size);
    adler_ = libdeflate_adler32(adler_, text.data(), size);
    size_ += size;
}

}  // namespace scrivora
