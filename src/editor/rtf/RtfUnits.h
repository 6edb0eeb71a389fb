#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace scrivora::rtf {

// RTF measures in twips, the document in pixels at 96 dpi: 15 twips each. Both directions round so
// that twips -> pixels -> twips gives back the same number.
inline constexpr double kTwipsPerPixel = 15.0;
// One list level, and one step of the editor's indent, is half an inch.
inline constexpr int kTwipsPerLevel = 720;

// The nearest int; past the ends of int, that end. A document may hold sizes that no int of twips
// holds, such as a cell as wide as the largest \cellx plus the row's gap.
inline int roundedToInt(qreal value) {
    if (std::isnan(value)) return 0;
    constexpr qreal lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    return qRound(std::clamp(value, lowest, highest));
}

inline qreal pixelsOf(int twips) {
    return twips / kTwipsPerPixel;
}
inline int twipsOf(qreal pixels) {
    return roundedToInt(pixels * kTwipsPerPixel);
}

}  // namespace scrivora::rtf
