#include "spelling/SpellingOptions.h"

#include "safety/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace scrivora {

namespace {

const QString Enabled = QStringLiteral("spelling/enabled");
const QString Dictionaries = QStringLiteral("spelling/dictionaries");

}  // namespace

QString SpellingOptions::defaultFile() {
    return UserFolders::config() + QStringLiteral("/spelling.ini");
}

// Reads the INI file written by write. A missing file or missing key leaves the defaults: enabled,
// with no dictionaries.
SpellingOptions SpellingOptions::read(const QString& fileName) {
    const QSettings file(fileName, QSettings::IniFormat);
    SpellingOptions options;
    const QString enabled = file.value(Enabled).toString().trimmed().toLower();
    // Only "false" or "0", in any case and with spaces trimmed, turns checking off. An empty or
    // unknown value keeps it on.
    options.enabled = !(enabled == QLatin1String("false") || enabled == QLatin1String("0"));
    for (const QString& name : file.value(Dictionaries).toStringList())
        if (!name.trimmed().isEmpty()) options.dictionaries.append(name.trimmed());
    return options;
}

bool SpellingOptions::write(const QString& fileName) const {
    // The folder is created first, so a missing config folder does not fail the write.
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
    QSettings file(fileName, QSettings::IniFormat);
    file.setValue(Enabled, enabled);
    file.setValue(Dictionaries, dictionaries);
    // sync writes the file now, so that status() reports this write.
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace scrivora
