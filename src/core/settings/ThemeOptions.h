#pragma once

#include <QString>

namespace scrivora {

// The window's colours. settings.xml must keep exactly its content, so the choice lives in a small INI
// file of its own, $XDG_CONFIG_HOME/scrivora/appearance.ini:
//   [appearance] theme=system (the desktop's palette), light or dark (the program's own Fusion palettes)
// A missing file or key, or a value that is none of these, reads as system.
struct ThemeOptions {
    enum class Theme { System, Light, Dark };

    Theme theme = Theme::System;

    static QString defaultFile();
    static ThemeOptions read(const QString& fileName = defaultFile());
    // False when the file cannot be written.
    bool write(const QString& fileName = defaultFile()) const;

    bool operator==(const ThemeOptions&) const = default;
};

}  // namespace scrivora
