#include "editor/ReadableColour.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace scrivora {

namespace {

double linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor withLightness(const QColor& colour, double lightness) {
    return QColor::fromHslF(colour.hslHueF(), colour.hslSaturationF(), float(lightness), colour.alphaF())
        .toRgb();
}

// Halving the interval a dozen times puts the lightness within 1/4096 of the least that reads.
constexpr int SearchSteps = 12;

}  // namespace

double ReadableColour::luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ReadableColour::contrast(const QColor& first, const QColor& second) {
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// Along a fixed hue and saturation every channel grows with the lightness, so the contrast with the
// background only grows on the way to the far end: the least lightness that reads is found by halving.
QColor ReadableColour::on(const QColor& colour, const QColor& background, double least) {
    if (contrast(colour, background) >= least) return colour;
    const bool towardsWhite = contrast(Qt::white, background) >= contrast(Qt::black, background);
    const double end = towardsWhite ? 1.0 : 0.0;
    const double own = std::clamp(double(colour.toHsl().lightnessF()), 0.0, 1.0);
    const double flipped = 1.0 - own;
    // A flip that would move away from the readable end is no help: the search starts from the colour.
    double near = towardsWhite ? std::max(own, flipped) : std::min(own, flipped);
    if (contrast(withLightness(colour, near), background) >= least) return withLightness(colour, near);
    double far = end;
    if (contrast(withLightness(colour, far), background) < least) return withLightness(colour, far);
    for (int step = 0; step < SearchSteps; ++step) {
        const double middle = (near + far) / 2;
        (contrast(withLightness(colour, middle), background) >= least ? far : near) = middle;
    }
    return withLightness(colour, far);
}

bool ReadableColour::isDark(const QPalette& palette) {
    return palette.color(QPalette::WindowText).lightnessF() > palette.color(QPalette::Window).lightnessF();
}

}  // namespace scrivora
