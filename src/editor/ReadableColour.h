#pragma once

#include <QColor>

class QPalette;

namespace scrivora {

// Colours chosen for one background and shown on another. Contrast is measured as WCAG 2 measures it:
// the ratio of the lighter colour's relative luminance to the darker one's, each plus 0.05, from 1 (the
// same) to 21 (black on white).
class ReadableColour {
public:
    // What text needs to be read (WCAG AA for normal text), and what a line or a mark needs to be seen.
    static constexpr double TextContrast = 4.5;
    static constexpr double MarkContrast = 3.0;

    static double luminance(const QColor& colour);
    static double contrast(const QColor& first, const QColor& second);

    // `colour` itself where it reaches `least` against `background`. Otherwise the same hue and
    // saturation with the lightness flipped (L to 1 - L), moved on towards white or black, whichever
    // stands out more from the background, only as far as it takes to reach `least`. Where even white
    // or black would not reach it (a mid grey), the better of them. The alpha stays.
    static QColor on(const QColor& colour, const QColor& background, double least = TextContrast);

    // The palette is a dark one: its text is lighter than its window.
    static bool isDark(const QPalette& palette);
};

}  // namespace scrivora
