/*
 * Turns Windows and enhanced metafile data into images. Each kind is first checked by its records
 * class, then converted to SVG text by libwmf or libemf2svg, and the SVG is drawn onto a white
 * image no larger than MaxSide on either side. Any failed step yields a null image.
 */
#include "editor/rtf/MetafileRenderer.h"

#include "editor/rtf/EnhancedMetafileRecords.h"
#include "editor/rtf/WindowsMetafileBitmaps.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>
#include <memory>

namespace scrivora::rtf {

namespace {

constexpr double kDotsPerInch = 96.0;
constexpr double kHimetricPerInch = 2540.0;
constexpr quint32 kEmrHeader = 1;
constexpr qsizetype kEmfFrameAt = 24;  // rclFrame, in 0.01 mm
constexpr qsizetype kEmfMinHeader = 88;

struct WmfApiDeleter {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};

// libwmf frees everything it allocated, the SVG text too, when the API goes: the text is copied first.
QByteArray wmfToSvg(wmfAPI* api, QByteArray& data, QSizeF& size) {
    // libwmf takes a non-const buffer, which is why the caller passes a mutable copy.
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), long(data.size())) != wmf_E_None)
        return {};
    wmfD_Rect bounds;
    if (wmf_scan(api, 0, &bounds) != wmf_E_None) return {};
    unsigned int width = 0, height = 0;
    // The display size at 96 dpi becomes the SVG's pixel size and, on success, the image size.
    if (wmf_display_size(api, &width, &height, kDotsPerInch, kDotsPerInch) != wmf_E_None) return {};
    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr);
    device->Description = const_cast<char*>("metafile");
    device->bbox = bounds;
    device->width = width;
    device->height = height;
    device->flags |= WMF_SVG_INLINE_IMAGES;
    const bool played = wmf_play(api, 0, &bounds) == wmf_E_None;
    char* text = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api, device->out, &text, &length);
    if (!played || !text) return {};
    size = QSizeF(width, height);
    return QByteArray(text, qsizetype(length));
}

// The picture frame of the EMF header, in pixels.
QSizeF emfFrameSize(QByteArrayView data) {
    // Data too short for the header, or not starting with the header type, gives an empty size,
    // which the caller treats as failure.
    if (data.size() < kEmfMinHeader || qFromLittleEndian<quint32>(data.data()) != kEmrHeader) return {};
    const auto at = [&](qsizetype offset) { return qFromLittleEndian<qint32>(data.data() + offset); };
    const double width = double(at(kEmfFrameAt + 8)) - at(kEmfFrameAt);
    const double height = double(at(kEmfFrameAt + 12)) - at(kEmfFrameAt + 4);
    // The frame is in hundredths of a millimetre, 2540 to the inch: a frame 5080 wide becomes 5080
    // × 96 / 2540 = 192 pixels.
    return QSizeF(width, height) * (kDotsPerInch / kHimetricPerInch);
}

QImage fromSvg(const QByteArray& svg, QSizeF size) {
    if (svg.isEmpty() || size.isEmpty()) return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return {};
    const double side = MetafileRenderer::MaxSide;
    // A large picture shrinks until its longer side fits MaxSide, keeping its shape.
    if (size.width() > side || size.height() > side) size.scale(side, side, Qt::KeepAspectRatio);
    // expandedTo keeps a sub-pixel size from rounding to an empty image; the white fill covers
    // whatever the SVG leaves transparent, since RGB32 has no alpha.
    QImage image(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

}  // namespace

QImage MetafileRenderer::fromWindowsMetafile(QByteArrayView data) {
    if (!WindowsMetafileBitmaps::isSafeToPlay(data)) return {};
    wmfAPI* created = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL;
    if (wmf_api_create(&created, flags, &options) != wmf_E_None) {
        // A failed create may still have allocated an API, which is destroyed here because nothing
        // owns it yet.
        if (created) wmf_api_destroy(created);
        return {};
    }
    const std::unique_ptr<wmfAPI, WmfApiDeleter> api(created);
    QByteArray bytes = data.toByteArray();
    QSizeF size;
    const QByteArray svg = wmfToSvg(api.get(), bytes, size);
    return fromSvg(svg, size);
}

QImage MetafileRenderer::fromEnhancedMetafile(QByteArrayView data) {
    if (!EnhancedMetafileRecords::isSafeToPlay(data)) return {};
    const QSizeF size = emfFrameSize(data);
    if (size.isEmpty()) return {};
    generatorOptions options{};
    // No name-space prefix: libemf2svg never frees the copy it makes of one.
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    QByteArray bytes = data.toByteArray();
    // This runs only after the safety check passes, as dropGlyphNumberText requires, and it edits
    // only this copy.
    EnhancedMetafileRecords::dropGlyphNumberText(bytes);
    char* text = nullptr;
    size_t length = 0;
    const int converted = emf2svg(bytes.data(), size_t(bytes.size()), &text, &length, &options);
    // Owning the text right away frees it with free on every return below.
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    if (!converted || !text) return {};
    return fromSvg(QByteArray(text, qsizetype(length)), size);
}

}  // namespace scrivora::rtf
