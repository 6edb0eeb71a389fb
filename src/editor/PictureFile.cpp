/*
 * Loads a picture file of a stated format as both a drawable QImage and an RTF picture. load reads
 * the whole file, decodes it by the stated format rather than by its content, and builds the RTF
 * picture only once decoding gives an image. Any failure leaves picture empty and puts the reason,
 * prefixed with the file name after a decode failure, in error.
 */
#include "editor/PictureFile.h"

#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "editor/rtf/MetafileRenderer.h"

#include <QBuffer>
#include <QImageReader>

namespace scrivora {

namespace {

using Kind = rtf::RtfPicture::Kind;

// Metafiles go to the metafile renderer, which sets no error text here; the other formats are read
// by QImageReader with the format forced.
QImage decoded(const QByteArray& bytes, PictureFile::Format format, QString& error) {
    using Format = PictureFile::Format;
    if (format == Format::WindowsMetafile) return rtf::MetafileRenderer::fromWindowsMetafile(bytes);
    if (format == Format::EnhancedMetafile) return rtf::MetafileRenderer::fromEnhancedMetafile(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    const char* name = format == Format::Jpeg ? "JPEG" : format == Format::Png ? "PNG" : "BMP";
    QImageReader reader(&buffer, name);
    QImage image = reader.read();
    if (image.isNull()) error = reader.errorString();
    return image;
}

rtf::RtfPicture pictureOf(const QByteArray& bytes, const QImage& image, PictureFile::Format format) {
    rtf::RtfPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    if (format == PictureFile::Format::Jpeg || format == PictureFile::Format::Png) {
        picture.kind = format == PictureFile::Format::Jpeg ? Kind::Jpeg : Kind::Png;
        picture.data = bytes;
        return picture;
    }
    // A BMP or metafile is re-encoded as PNG from the decoded image, so the RTF holds a bitmap at
    // the decoded size.
    picture.kind = Kind::Png;
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

}  // namespace

PictureFile PictureFile::load(const QString& fileName, Format format) {
    PictureFile file;
    QByteArray bytes;
    try {
        bytes = readWholeFile(fileName);
    } catch (const DocumentError& error) {
        file.error = error.reason();
        return file;
    }
    file.image = decoded(bytes, format, file.error);
    if (file.image.isNull()) {
        // A decoder that gave no reason gets a generic one, so error is never empty on this path.
        file.error = QStringLiteral("%1: %2").arg(
            fileName, file.error.isEmpty() ? QStringLiteral("not a picture that can be drawn") : file.error);
        return file;
    }
    file.picture = pictureOf(bytes, file.image, format);
    return file;
}

}  // namespace scrivora
