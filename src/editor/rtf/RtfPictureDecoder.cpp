/*
 * Turns a stored picture into a QImage for display. PNG and JPEG go to Qt's readers, and
 * device-independent bitmaps get a BMP file header and are read as BMP. Device bitmaps are wrapped
 * directly from their raw rows. Metafiles are first searched for an embedded bitmap and are drawn
 * by MetafileRenderer only when none decodes. Each path bounds either its input size or its
 * decoded size, and a null image means the picture could not be shown.
 */
#include "editor/rtf/RtfPictureDecoder.h"

#include "editor/rtf/LittleEndian.h"
#include "editor/rtf/MetafileRenderer.h"
#include "editor/rtf/WindowsMetafileBitmaps.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace scrivora::rtf {

namespace {

constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmrBitBlt = 76;
constexpr quint32 kEmrStretchBlt = 77;
constexpr quint32 kEmrSetDiBitsToDevice = 80;
constexpr quint32 kEmrStretchDiBits = 81;
constexpr int kBitmapFileHeaderSize = 14;
constexpr int kMaxDeviceBitmapSide = 16384;

// Decodes within the pixel limit: QImageReader refuses a larger image before allocating it.
QImage readImage(const QByteArray& data, const char* format) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(RtfPictureDecoder::MaxDecodedMegabytes);
    return reader.read();
}

// A metafile that wraps a bitmap (a Windows paste) shows that bitmap as it is; any other is drawn.
QImage orDrawn(const QImage& wrapped, QImage (*draw)(QByteArrayView), QByteArrayView data) {
    return wrapped.isNull() ? draw(data) : wrapped;
}

}  // namespace

QImage RtfPictureDecoder::decode(const RtfPicture& picture) {
    using Kind = RtfPicture::Kind;
    // Oversized data is refused before any decoding; so are the Mac PICT, OS/2 and unknown kinds,
    // which fall to the default case.
    if (picture.data.size() > MaxDataBytes) return {};
    switch (picture.kind) {
        case Kind::Png:
            return readImage(picture.data, "PNG");
        case Kind::Jpeg:
            return readImage(picture.data, "JPEG");
        case Kind::Dib:
            return fromDib(picture.data);
        case Kind::DeviceBitmap:
            return fromDeviceBitmap(picture);
        case Kind::WindowsMetafile:
            return orDrawn(fromWindowsMetafile(picture.data), &MetafileRenderer::fromWindowsMetafile,
                           picture.data);
        case Kind::Emf:
            return orDrawn(fromEnhancedMetafile(picture.data), &MetafileRenderer::fromEnhancedMetafile,
                           picture.data);
        default:
            return {};
    }
}

QImage RtfPictureDecoder::fromDib(QByteArrayView dib) {
    const qsizetype infoSize = WindowsMetafileBitmaps::infoSize(dib);
    // A negative size means the header was not recognised.
    if (infoSize < 0) return {};
    return fromBitmapInfo(dib.first(infoSize), dib.sliced(infoSize));
}

// Qt reads BMP files, so the DIB gets the file header it lacks.
QImage RtfPictureDecoder::fromBitmapInfo(QByteArrayView info, QByteArrayView bits) {
    // Fewer than 12 header bytes, or no pixel bytes at all, yields a null image.
    if (info.size() < 12 || bits.isEmpty()) return {};
    QByteArray file(kBitmapFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // The header holds the whole file size at offset 2 and the offset of the pixel bits at offset
    // 10. A 40-byte header with 1000 bytes of bits gives 1054 and 54, and the reserved bytes stay
    // zero.
    qToLittleEndian<quint32>(static_cast<quint32>(kBitmapFileHeaderSize + info.size() + bits.size()),
                             file.data() + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(kBitmapFileHeaderSize + info.size()), file.data() + 10);
    file.append(info);
    file.append(bits);
    return readImage(file, "BMP");
}

QImage RtfPictureDecoder::fromWindowsMetafile(QByteArrayView data) {
    using Bitmaps = WindowsMetafileBitmaps;
    for (const Bitmaps::Bitmap& bitmap : Bitmaps::of(data)) {
        // Bitmaps from these two records are skipped; the first other bitmap that decodes is used.
        if (bitmap.function == Bitmaps::SetDibToDevice || bitmap.function == Bitmaps::DibCreatePatternBrush)
            continue;
        const QImage image = fromDib(bitmap.dib);
        if (!image.isNull()) return image;
    }
    return {};
}

QImage RtfPictureDecoder::fromEnhancedMetafile(QByteArrayView data) {
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const quint32 type = le32(data, at);
        const qsizetype size = le32(data, at + 4);
        // The walk stops at an end-of-file record, at a size under the 8-byte record header, or at
        // a record that runs past the data.
        if (size < 8 || size > data.size() - at || type == kEmrEof) break;
        qsizetype fields = -1;
        // For the four bitmap records, fields is the offset within the record of four 32-bit
        // values: header offset, header size, bits offset and bits size, all relative to the
        // record's start.
        if (type == kEmrStretchDiBits || type == kEmrSetDiBitsToDevice) fields = 48;
        if (type == kEmrBitBlt || type == kEmrStretchBlt) fields = 84;
        const QByteArrayView record = data.sliced(at, size);
        const qsizetype infoAt = le32(record, fields), infoSize = le32(record, fields + 4);
        const qsizetype bitsAt = le32(record, fields + 8), bitsSize = le32(record, fields + 12);
        if (fields > 0 && infoSize > 0 && infoAt + infoSize <= size && bitsAt + bitsSize <= size) {
            const QImage image =
                fromBitmapInfo(record.sliced(infoAt, infoSize), record.sliced(bitsAt, bitsSize));
            if (!image.isNull()) return image;
        }
        at += size;
    }
    return {};
}

// A device-dependent bitmap has no colour table: only the monochrome and true-colour ones can be shown.
QImage RtfPictureDecoder::fromDeviceBitmap(const RtfPicture& picture) {
    const int width = picture.width, height = picture.height, stride = picture.widthBytes;
    const int bits = picture.bitsPerPixel;
    if (width <= 0 || height <= 0 || width > kMaxDeviceBitmapSide || height > kMaxDeviceBitmapSide) return {};
    // At 4 bytes a pixel, the image must fit within the decode limit, which is MaxDecodedMegabytes
    // shifted into bytes.
    if (qint64(width) * height * 4 > qint64(MaxDecodedMegabytes) << 20) return {};
    // Each row must hold width × bits bits, and the data must hold all the rows: 100 pixels at 24
    // bits need a stride of at least 300 bytes.
    if (stride <= 0 || qint64(stride) * height > picture.data.size() ||
        qint64(stride) * 8 < qint64(width) * bits)
        return {};
    QImage::Format format = QImage::Format_Invalid;
    if (bits == 1) format = QImage::Format_Mono;
    if (bits == 24) format = QImage::Format_BGR888;
    if (bits == 32) format = QImage::Format_RGB32;
    if (format == QImage::Format_Invalid) return {};
    QImage image(reinterpret_cast<const uchar*>(picture.data.constData()), width, height, stride, format);
    // In a monochrome bitmap, bit 0 is black and bit 1 is white.
    if (bits == 1) image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // The QImage only points into picture.data, so copy gives it its own pixels.
    return image.copy();
}

}  // namespace scrivora::rtf
