/*
 * Recolours icons for dark windows. For each pixmap request it draws the wrapped icon in Normal
 * mode, flips its lightness when that reads better, and only then applies the style's disabled or
 * selected effect.
 */
#include "window/LegibleIcon.h"

#include "editor/ReadableColour.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace scrivora {

namespace {

// Half-transparent edges of the lines do not count: they only smooth them.
constexpr int VisibleAlpha = 128;
// An icon has dark ink when this share of its visible pixels is darker than the middle.
constexpr float DarkLightness = 0.45f;
// For example, 15 dark pixels out of 100 visible gives 0.15, which is under 0.2, so the icon is
// left unflipped.
constexpr double DarkInkShare = 0.2;

template <typename Visit>
void forVisiblePixels(const QImage& image, Visit visit) {
    // Converting to ARGB32 lets each scan line be read as QRgb values.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(line[x]) >= VisibleAlpha) visit(QColor::fromRgb(line[x]));
    }
}

double darkShare(const QImage& image) {
    int visible = 0, dark = 0;
    forVisiblePixels(image, [&](const QColor& pixel) {
        ++visible;
        if (pixel.lightnessF() < DarkLightness) ++dark;
    });
    // An image with no visible pixels has no dark ink, so it is never flipped.
    return visible == 0 ? 0.0 : double(dark) / visible;
}

QImage flipped(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // Fully transparent pixels are left alone.
            if (qAlpha(line[x]) == 0) continue;
            const QColor colour = QColor::fromRgba(line[x]);
            // Hue, saturation and alpha are kept, and the lightness is mirrored, so 0.2 becomes
            // 0.8.
            line[x] = QColor::fromHslF(colour.hslHueF(), colour.hslSaturationF(), 1.0f - colour.lightnessF(),
                                       colour.alphaF())
                          .rgba();
        }
    }
    return pixels;
}

QColor windowColour() {
    return QApplication::palette().color(QPalette::Window);
}

}  // namespace

QIcon LegibleIcon::of(const QIcon& drawn) {
    return QIcon(new LegibleIcon(drawn));
}

double LegibleIcon::standingOut(const QImage& image, const QColor& window) {
    int visible = 0, standing = 0;
    forVisiblePixels(image, [&](const QColor& pixel) {
        ++visible;
        if (ReadableColour::contrast(pixel, window) >= ReadableColour::MarkContrast) ++standing;
    });
    // An image with no visible pixels counts as standing out entirely.
    return visible == 0 ? 1.0 : double(standing) / visible;
}

QImage LegibleIcon::legibleOn(const QImage& image, const QColor& window) {
    // A window with lightness of 0.5 or more, or an icon with light ink, gets the picture as
    // drawn.
    if (window.lightnessF() >= 0.5f || darkShare(image) < DarkInkShare) return image;
    QImage other = flipped(image);
    // The flipped picture is used only when strictly more of it stands out; on a tie the original
    // is kept.
    return standingOut(other, window) > standingOut(image, window) ? other : image;
}

void LegibleIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    // Without a paint device, the scale falls back to 1.0.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
}

QPixmap LegibleIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

// A disabled or selected look is made from the legible picture, so it too suits the window.
QPixmap LegibleIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) {
    // Normal mode is always requested, so a disabled or selected effect is applied after any flip
    // rather than flipped itself.
    const QPixmap drawn = drawn_.pixmap(size, scale, QIcon::Normal, state);
    if (drawn.isNull()) return drawn;
    QPixmap legible = QPixmap::fromImage(legibleOn(drawn.toImage(), windowColour()));
    // The ratio is copied so that the pixmap keeps the logical size of the drawn one.
    legible.setDevicePixelRatio(drawn.devicePixelRatio());
    // Active is shown the same as Normal.
    if (mode == QIcon::Normal || mode == QIcon::Active) return legible;
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, legible, &option);
}

QSize LegibleIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    // Flipping leaves sizes unchanged, so the size queries go straight to the wrapped icon.
    return drawn_.actualSize(size, mode, state);
}

QList<QSize> LegibleIcon::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return drawn_.availableSizes(mode, state);
}

}  // namespace scrivora
