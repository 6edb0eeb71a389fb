/*
 * Gets an icon from the desktop theme, or else the program's own SVG icon.
 */
#include "app/ToolIcon.h"

#include "window/LegibleIcon.h"

namespace scrivora {

QIcon toolIcon(const char* themeName, const char* fileName) {
    const QIcon shipped(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(fileName)));
    // When the theme has no icon by that name, fromTheme returns the shipped one.
    return LegibleIcon::of(QIcon::fromTheme(QLatin1String(themeName), shipped));
}

}  // namespace scrivora
