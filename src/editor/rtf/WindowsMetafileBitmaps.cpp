/*
 * Walks the records of a Windows metafile to find the device-independent bitmaps that bitmap
 * records carry, and checks that the metafile and each bitmap agree in size with their own
 * headers. of steps from record to record and slices out the bitmap wherever dibOffset gives an
 * offset. It also reports whether the walk ended normally or on a broken record. isSafeToPlay
 * combines the header checks, a whole walk and isSound on each bitmap. isSound splits a bitmap
 * into the header with its colour table, measured by infoSize, and the pixel data, then checks
 * dimensions, depth, compression and data length.
 */
#include "editor/rtf/WindowsMetafileBitmaps.h"

#include "editor/rtf/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace scrivora::rtf {

namespace {

constexpr quint32 kPlaceableMetafileKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableHeaderSize = 22;
constexpr quint16 kStandardHeaderWords = 9;
constexpr qsizetype kMaxRecordAt = 12;  // in the metafile header: the largest record, in words
constexpr quint32 kCoreHeaderSize = 12;
constexpr quint32 kInfoHeaderSize = 40;
constexpr quint32 kMaxHeaderSize = 124;
// The bitmap header sizes there are; any other sends a reader's offsets astray.
constexpr std::array<quint32, 7> kHeaderSizes = {kCoreHeaderSize, kInfoHeaderSize, 52, 56, 64, 108,
                                                 kMaxHeaderSize};
constexpr quint32 kBiRgb = 0;
constexpr quint32 kBiRle8 = 1;
constexpr quint32 kBiRle4 = 2;
constexpr quint32 kBiBitFields = 3;
constexpr std::array kDepths = {1, 4, 8, 16, 24, 32};

qsizetype firstRecordAt(QByteArrayView metafile) {
    // An optional placeable header comes before the standard header, whose size in 16-bit words is
    // stored 2 bytes in. For example, a placeable file with a 9-word header has its first record
    // at 22 + 18 = 40.
    const qsizetype header = le32(metafile, 0) == kPlaceableMetafileKey ? kPlaceableHeaderSize : 0;
    return header + qsizetype(le16(metafile, header + 2)) * 2;
}

// Where the DIB starts in a record of `function` and `size` bytes; 0 when the record carries none.
qsizetype dibOffset(quint16 function, qsizetype size) {
    using Bitmaps = WindowsMetafileBitmaps;
    // The blits hold a bitmap only when they are longer than their fixed parameters.
    const bool longer = size / 2 != (function >> 8) + 3;
    switch (function) {
        case Bitmaps::StretchDib:
            return 28;
        case Bitmaps::DibStretchBlt:
            return longer ? 26 : 0;
        case Bitmaps::DibBitBlt:
            return longer ? 22 : 0;
        case Bitmaps::SetDibToDevice:
            return 24;
        case Bitmaps::DibCreatePatternBrush:
            return 10;
        default:
            return 0;
    }
}

}  // namespace

QList<WindowsMetafileBitmaps::Bitmap> WindowsMetafileBitmaps::of(QByteArrayView metafile, bool* whole) {
    QList<Bitmap> bitmaps;
    bool complete = true;
    // Each record needs at least its 4-byte size and 2-byte function. Running out of bytes here
    // ends the walk with complete still true.
    for (qsizetype at = firstRecordAt(metafile); at + 6 <= metafile.size();) {
        // Record sizes are stored in 16-bit words, so they are doubled to bytes.
        const qsizetype size = qsizetype(le32(metafile, at)) * 2;
        const quint16 function = le16(metafile, at + 4);
        // A function of 0 ends the records and leaves the walk complete.
        if (function == 0) break;
        // A record shorter than its own 6-byte prefix, or one reaching past the end, stops the
        // walk and marks it incomplete.
        if (size < 6 || size > metafile.size() - at) {
            complete = false;
            break;
        }
        const qsizetype offset = dibOffset(function, size);
        // The bitmap must start inside the record, so each slice holds at least one byte.
        if (offset > 0 && offset < size)
            bitmaps.append({function, metafile.sliced(at + offset, size - offset)});
        at += size;
    }
    if (whole) *whole = complete;
    return bitmaps;
}

bool WindowsMetafileBitmaps::isSafeToPlay(QByteArrayView metafile) {
    const qsizetype header = le32(metafile, 0) == kPlaceableMetafileKey ? kPlaceableHeaderSize : 0;
    // Any header size other than 9 words is refused before the records are walked.
    if (le16(metafile, header + 2) != kStandardHeaderWords) return false;
    // libwmf allocates a buffer for the largest record the header claims before it reads any record.
    if (qint64(le32(metafile, header + kMaxRecordAt)) * 2 > metafile.size() - header) return false;
    bool whole = false;
    const QList<Bitmap> bitmaps = of(metafile, &whole);
    return whole &&
           std::all_of(bitmaps.begin(), bitmaps.end(), [](const Bitmap& b) { return isSound(b.dib); });
}

qsizetype WindowsMetafileBitmaps::infoSize(QByteArrayView dib) {
    const quint32 headerSize = le32(dib, 0);
    // The header size sits in the first 4 bytes and must be within the known range and fit in the
    // data.
    if (headerSize < kCoreHeaderSize || headerSize > kMaxHeaderSize || headerSize > dib.size()) return -1;
    if (headerSize == kCoreHeaderSize) {
        const int bits = le16(dib, 10);
        // The core header's colour table has 3-byte entries, 2^bits of them for depths up to 8.
        // For example, 8 bits gives 12 + 256 * 3 = 780.
        const qsizetype size = kCoreHeaderSize + (bits <= 8 ? (qsizetype(1) << bits) * 3 : 0);
        return size <= dib.size() ? size : -1;
    }
    const int bits = le16(dib, 14);
    const quint32 used = le32(dib, 32);
    // A depth of 8 bits or less cannot use more than 256 colours.
    if (used > 256 && bits <= 8) return -1;
    // Colour entries take 4 bytes each, counted from the header's colours-used field or else
    // 2^bits. For example, 4 bits with 0 used gives 40 + 16 * 4 = 104, and 24 bits with 0 used
    // gives no table.
    qsizetype size = headerSize + qsizetype(used ? used : (bits <= 8 ? 1u << bits : 0u)) * 4;
    // A plain info header with bit-field compression is followed by three 4-byte masks.
    if (headerSize == kInfoHeaderSize && le32(dib, 16) == kBiBitFields) size += 12;
    return size <= dib.size() ? size : -1;
}

bool WindowsMetafileBitmaps::isSound(QByteArrayView dib) {
    const qsizetype info = infoSize(dib);
    // The header and colour table come first and the rest is taken as pixel data.
    return info >= 0 && isSound(dib.first(info), dib.sliced(info));
}

bool WindowsMetafileBitmaps::isSound(QByteArrayView info, QByteArrayView bits) {
    const quint32 headerSize = le32(info, 0);
    // infoSize runs again on the info view alone, so a header whose table does not fit in it is
    // refused.
    if (infoSize(info) < 0 ||
        std::find(kHeaderSizes.begin(), kHeaderSizes.end(), headerSize) == kHeaderSizes.end())
        return false;
    const bool core = headerSize == kCoreHeaderSize;
    const qint64 width = core ? le16(info, 4) : qint32(le32(info, 4));
    // In an info header a negative height marks a top-down bitmap, so its magnitude is used as the
    // height.
    const qint64 height = core ? le16(info, 6) : std::abs(qint64(qint32(le32(info, 8))));
    const int planes = le16(info, core ? 8 : 12);
    const int depth = le16(info, core ? 10 : 14);
    // The area is computed in 64 bits, because both sides can come near 2^31.
    if (width <= 0 || height <= 0 || width * height > MaxPixels || planes != 1) return false;
    if (std::find(kDepths.begin(), kDepths.end(), depth) == kDepths.end()) return false;
    const quint32 compression = core ? kBiRgb : le32(info, 16);
    if (compression == kBiRle8 || compression == kBiRle4) {
        // Run-length bitmaps are decoded bottom-up into a buffer of the header's sizes, from data whose
        // length the header gives.
        const bool topDown = qint32(le32(info, 8)) < 0;
        return depth == (compression == kBiRle8 ? 8 : 4) && !topDown && le32(info, 20) <= bits.size();
    }
    if (compression != kBiRgb && compression != kBiBitFields) return false;
    // Rows are padded to 32 bits. For example, a width of 5 at 24 bits gives (120 + 31) / 32 * 4 =
    // 16 bytes per row.
    const qint64 stride = (width * depth + 31) / 32 * 4;
    return stride * height <= bits.size();
}

}  // namespace scrivora::rtf
