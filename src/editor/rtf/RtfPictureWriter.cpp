/*
 * Writes an image of the document as a {\pict} group. If the image's name is in the document's
 * picture store, the stored picture is written; otherwise the image resource is re-encoded as PNG.
 * The displayed size in pixels becomes the goal size in twips, falling back to the picture's
 * natural size when the format gives none. The bytes then follow as lines of hex.
 */
#include "editor/rtf/RtfPictureWriter.h"

#include "editor/rtf/RtfOutput.h"
#include "editor/rtf/RtfPictureStore.h"
#include "editor/rtf/RtfUnits.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace scrivora::rtf {

namespace {

constexpr qsizetype kHexPerLine = 128;

// The resource may be held as an image, as a pixmap or as encoded bytes; if none of these gives an
// image, the result is a null image.
QImage imageOf(const QTextDocument& document, const QString& name) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.canConvert<QImage>()) return resource.value<QImage>();
    if (resource.canConvert<QPixmap>()) return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

RtfPicture pngPicture(const QImage& image) {
    RtfPicture picture;
    picture.kind = RtfPicture::Kind::Png;
    picture.width = image.width();
    picture.height = image.height();
    QBuffer buffer(&picture.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

// A picture shown smaller than a twip, at \picscaley1 for one, keeps a size: a goal of 0 reads back as
// none, that is as the picture's natural size.
int goalTwips(qreal pixels) {
    return pixels > 0 ? std::max(1, twipsOf(pixels)) : 0;
}

}  // namespace

void RtfPictureWriter::write(const QTextDocument& document, const QTextImageFormat& format, RtfOutput& out) {
    const RtfPictureStore* store = RtfPictureStore::find(document);
    const RtfPicture* stored = store ? store->picture(format.name()) : nullptr;
    QSizeF shown(format.width(), format.height());
    RtfPicture picture;
    if (stored) {
        picture = *stored;
    } else {
        const QImage image = imageOf(document, format.name());
        if (image.isNull()) return;
        picture = pngPicture(image);
    }
    // An unset width or height reads as 0, and then the natural size replaces both sides.
    if (shown.width() <= 0 || shown.height() <= 0) {
        const QSize twips = picture.naturalTwips();
        shown = QSizeF(pixelsOf(twips.width()), pixelsOf(twips.height()));
    }
    out.openGroup();
    out.word("pict");
    out.raw(picture.kindWords());
    out.word("picw", picture.width);
    out.word("pich", picture.height);
    out.word("picwgoal", goalTwips(shown.width()));
    out.word("pichgoal", goalTwips(shown.height()));
    out.lineEnd();
    writeData(picture.data, out);
    out.closeGroup();
}

void RtfPictureWriter::writeData(QByteArrayView data, RtfOutput& out) {
    const QByteArray hex = data.toByteArray().toHex();
    // Splits the hex into lines of 128 digits (64 bytes each), with a shorter last line; empty
    // data writes no lines.
    for (qsizetype at = 0; at < hex.size(); at += kHexPerLine) {
        out.raw(QByteArrayView(hex).sliced(at, std::min(kHexPerLine, hex.size() - at)));
        out.lineEnd();
    }
}

}  // namespace scrivora::rtf
