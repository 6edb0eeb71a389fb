#pragma once

#include <QIcon>

namespace scrivora {

// A tool button's picture: the desktop theme's icon of that name where the theme has one, otherwise
// the program's own drawing ":/icons/<fileName>.svg", so that no button is left without a picture;
// legible on a light window and on a dark one (LegibleIcon).
QIcon toolIcon(const char* themeName, const char* fileName);

}  // namespace scrivora
