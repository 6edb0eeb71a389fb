/*
 * Builds a record's stored text from imported content in a QTextDocument that never fetches
 * resources itself. Pictures enter only as bytes. insertPicture adds one at a cursor, and
 * embedPictures replaces each picture the text names with bytes from a PictureSource or deletes
 * it. Both go through addPicture, which caps the decoded size and the shown width before storing
 * the picture. storedText turns relative heading sizes into point sizes and writes RTF.
 */
#include "exchange/ImportTextDocument.h"

#include "document/RecordText.h"
#include "editor/rtf/RtfPicture.h"
#include "editor/rtf/RtfPictureStore.h"
#include "editor/rtf/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>

#include <algorithm>
#include <vector>

namespace scrivora {

namespace {

// Photographs are shown no wider than a page of text; the picture keeps its pixels.
constexpr qreal kWidestShown = 600;
// A picture larger than this is not decoded (a crafted header can ask for gigabytes).
constexpr int kMostPixels = 60'000'000;

struct PlacedImage {
    int position;
    QTextImageFormat format;
};

std::vector<PlacedImage> imagesOf(const QTextDocument& document) {
    std::vector<PlacedImage> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Identical neighbouring image characters share one fragment, so each of its
            // characters is listed as a picture of its own.
            if (fragment.charFormat().isImageFormat())
                for (int at = 0; at < fragment.length(); ++at)
                    images.push_back({fragment.position() + at, fragment.charFormat().toImageFormat()});
        }
    return images;
}

rtf::RtfPicture pictureOf(const QByteArray& data, const QByteArray& format, const QImage& image) {
    rtf::RtfPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    // PNG and JPEG go in as they are; any other kind is written as PNG.
    if (format == "png" || format == "jpeg" || format == "jpg") {
        picture.kind = format == "png" ? rtf::RtfPicture::Kind::Png : rtf::RtfPicture::Kind::Jpeg;
        picture.data = data;
        return picture;
    }
    picture.kind = rtf::RtfPicture::Kind::Png;
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

}  // namespace

ImportTextDocument::ImportTextDocument() {
    // No undo history is kept for the edits made while the text is built.
    setUndoRedoEnabled(false);
}

QVariant ImportTextDocument::loadResource(int, const QUrl&) {
    // Every request gets an empty result, so no file or URL named by the text is read.
    return {};
}

std::optional<QString> ImportTextDocument::addPicture(QTextDocument& document, const QByteArray& data,
                                                      QSizeF* shown) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The size comes from the header before decoding, and the product is taken in 64 bits so that
    // two large sides cannot overflow int. A header that gives no size is decoded anyway.
    if (size.isValid() && qint64(size.width()) * size.height() > kMostPixels) return std::nullopt;
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // A positive size from the caller is kept. Otherwise the width is capped at 600 with the
    // height scaled, so 1200×800 shows as 600×400.
    if (shown->width() <= 0 || shown->height() <= 0) {
        const qreal width = std::min<qreal>(image.width(), kWidestShown);
        *shown = QSizeF(width, width * image.height() / image.width());
    }
    return rtf::RtfPictureStore::add(document, pictureOf(data, format, image), image);
}

bool ImportTextDocument::insertPicture(QTextCursor& cursor, const QByteArray& data) {
    QSizeF shown;
    const std::optional<QString> name = addPicture(*cursor.document(), data, &shown);
    if (!name) return false;
    QTextImageFormat format;
    format.setName(*name);
    format.setWidth(shown.width());
    format.setHeight(shown.height());
    cursor.insertImage(format);
    return true;
}

QStringList ImportTextDocument::embedPictures(const PictureSource& source) {
    QStringList missing;
    const std::vector<PlacedImage> images = imagesOf(*this);
    // From the end, so that a picture taken out moves none still to come.
    for (auto it = images.rbegin(); it != images.rend(); ++it) {
        QTextCursor cursor(this);
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        const std::optional<QByteArray> data = source(it->format.name());
        // An image format without width or height reads 0, which lets addPicture choose the size.
        QSizeF shown(it->format.width(), it->format.height());
        const std::optional<QString> name = data ? addPicture(*this, *data, &shown) : std::nullopt;
        if (!name) {
            // Names are prepended while walking backwards, so they come back in document order.
            missing.prepend(it->format.name());
            cursor.removeSelectedText();
            continue;
        }
        QTextImageFormat format = it->format;
        format.setName(*name);
        format.setWidth(shown.width());
        format.setHeight(shown.height());
        cursor.setCharFormat(format);
    }
    return missing;
}

void ImportTextDocument::fixRelativeSizes() {
    // pointSizeF() is -1 for a font sized in pixels, so 10 points is used then.
    const qreal base = defaultFont().pointSizeF() > 0 ? defaultFont().pointSizeF() : 10;
    struct Sized {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<Sized> sized;
    for (QTextBlock block = begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(QTextFormat::FontSizeAdjustment))
                sized.push_back({it.fragment().position(), it.fragment().length(), it.fragment().charFormat()});
    // Formats are set after the walk, since setting one may merge or split the fragments being
    // walked.
    for (Sized& piece : sized) {
        // The adjustment is clamped to -2..4 and indexes the scales two places on, so +2 with a
        // base of 10 gives 1.5 × 10 = 15 pt. An explicit point size wins, but the adjustment is
        // removed either way.
        const int step = std::clamp(piece.format.intProperty(QTextFormat::FontSizeAdjustment), -2, 4);
        static constexpr qreal kScales[] = {0.7, 0.85, 1.0, 1.2, 1.5, 2.0, 2.4};
        piece.format.clearProperty(QTextFormat::FontSizeAdjustment);
        if (!piece.format.hasProperty(QTextFormat::FontPointSize))
            piece.format.setFontPointSize(base * kScales[step + 2]);
        QTextCursor cursor(this);
        cursor.setPosition(piece.position);
        cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
}

QString ImportTextDocument::storedText() {
    fixRelativeSizes();
    return storedRecordText(rtf::RtfWriter::write(*this));
}

}  // namespace scrivora
