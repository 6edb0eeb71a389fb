#pragma once

#include <QRect>

namespace scrivora {

// `wanted` moved (and, on a screen too small for it, shrunk) by as little as it takes to lie within
// `available`, the screen's work area: a window centred on one near the screen's edge would otherwise
// open partly off the screen, its buttons out of reach.
QRect keptOnScreen(const QRect& wanted, const QRect& available);

}  // namespace scrivora
