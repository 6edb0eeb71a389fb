/*
 * Fits a window rectangle into the screen's work area, shrinking it first so that the clamp below
 * always has a valid range.
 */
#include "window/ScreenPlacement.h"

#include <algorithm>

namespace scrivora {

QRect keptOnScreen(const QRect& wanted, const QRect& available) {
    if (available.isEmpty()) return wanted;
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    // The upper bound is the last left edge that keeps the right edge inside: for an area spanning
    // x 0 to 1919 and a width of 800, left is clamped into 0 to 1120.
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - placed.height() + 1));
    return placed;
}

}  // namespace scrivora
