/*
 * Reads and writes the theme choice in an INI file through QSettings. Both directions map between
 * the enum and the stored lowercase word through one table.
 */
#include "settings/ThemeOptions.h"

#include "safety/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <array>
#include <utility>

namespace scrivora {

namespace {

const QString ThemeKey = QStringLiteral("appearance/theme");

// It holds an entry for each of the three Theme values, so every theme can be written and read
// back.
const std::array<std::pair<ThemeOptions::Theme, QLatin1String>, 3> ThemeNames{{
    {ThemeOptions::Theme::System, QLatin1String("system")},
    {ThemeOptions::Theme::Light, QLatin1String("light")},
    {ThemeOptions::Theme::Dark, QLatin1String("dark")},
}};

}  // namespace

QString ThemeOptions::defaultFile() {
    return UserFolders::config() + QStringLiteral("/appearance.ini");
}

ThemeOptions ThemeOptions::read(const QString& fileName) {
    const QSettings file(fileName, QSettings::IniFormat);
    const QString value = file.value(ThemeKey).toString().trimmed().toLower();
    ThemeOptions options;
    // The stored value is trimmed and lowercased first, so " Dark " reads as Dark, and no match
    // leaves System.
    for (const auto& [theme, name] : ThemeNames)
        if (value == name) options.theme = theme;
    return options;
}

bool ThemeOptions::write(const QString& fileName) const {
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
    QSettings file(fileName, QSettings::IniFormat);
    for (const auto& [each, name] : ThemeNames)
        if (each == theme) file.setValue(ThemeKey, QString(name));
    file.sync();
    // Calling sync first means a failed write shows up in the status.
    return file.status() == QSettings::NoError;
}

}  // namespace scrivora
