#pragma once

#include <QtGlobal>

namespace scrivora::rtf {

// RTF measures in twips, the document in pixels at 96 dpi: 15 twips each. Both directions round so
// that twips -> pixels -> twips gives back the same number.
inline constexpr double kTwipsPerPixel = 15.0;
// One list level, and one step of the editor's indent, is half an inch.
inline constexpr int kTwipsPerLevel = 720;

inline qreal pixelsOf(int twips) {
    return twips / kTwipsPerPixel;
}
inline int twipsOf(qreal pixels) {
    return qRound(pixels * kTwipsPerPixel);
}

}  // namespace scrivora::rtf
