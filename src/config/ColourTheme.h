#pragma once

#include "settings/ThemeOptions.h"

#include <QPalette>

namespace scrivora {

// Puts a theme on the whole program: the desktop's own style and palette (which Qt keeps following
// while the program runs), or Fusion with a light or a dark palette of the program's own. Every widget
// follows at once: Qt sends each an application palette change.
class ColourTheme {
public:
    static void apply(ThemeOptions::Theme theme);

    static QPalette lightPalette();
    static QPalette darkPalette();
};

}  // namespace scrivora
