/*
 * Reads and writes the safety options in an INI file. Each option is read through a helper that
 * returns the default from a default-constructed SafetyOptions whenever the key is missing,
 * malformed or out of range, so read always gives usable values. write creates the file's folder
 * first, then writes all four keys and reports whether QSettings stored them.
 */
#include "safety/SafetyOptions.h"

#include "safety/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace scrivora {

namespace {

const QString RecoveryEnabled = QStringLiteral("recovery/enabled");
const QString RecoveryInterval = QStringLiteral("recovery/interval");
const QString KeepLast = QStringLiteral("backups/keepLast");
const QString KeepDays = QStringLiteral("backups/keepDays");

// The value is read as trimmed text, so " 20 " gives 20. With the interval range 1 to 3600, "0"
// parses but is below 1 and gives the fallback, and so does "abc".
int number(const QSettings& file, const QString& key, int lowest, int highest, int fallback) {
    bool ok = false;
    const int value = file.value(key).toString().trimmed().toInt(&ok);
    return ok && value >= lowest && value <= highest ? value : fallback;
}

// Any case and surrounding spaces are accepted, so " TRUE " is true; anything else, such as "yes",
// gives the fallback.
bool truth(const QSettings& file, const QString& key, bool fallback) {
    const QString value = file.value(key).toString().trimmed().toLower();
    if (value == QLatin1String("true") || value == QLatin1String("1")) return true;
    if (value == QLatin1String("false") || value == QLatin1String("0")) return false;
    return fallback;
}

}  // namespace

QString SafetyOptions::defaultFile() {
    return UserFolders::config() + QStringLiteral("/safety.ini");
}

SafetyOptions SafetyOptions::read(const QString& fileName) {
    const QSettings file(fileName, QSettings::IniFormat);
    const SafetyOptions defaults;
    SafetyOptions options;
    options.recoveryEnabled = truth(file, RecoveryEnabled, defaults.recoveryEnabled);
    options.recoveryInterval = number(file, RecoveryInterval, 1, LongestInterval, defaults.recoveryInterval);
    options.backups.keepLast = number(file, KeepLast, 0, MostSavesKept, defaults.backups.keepLast);
    options.backups.keepDays = number(file, KeepDays, 0, MostDaysKept, defaults.backups.keepDays);
    return options;
}

bool SafetyOptions::write(const QString& fileName) const {
    // The parent folder is made first, and false is returned when that fails.
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
    QSettings file(fileName, QSettings::IniFormat);
    file.setValue(RecoveryEnabled, recoveryEnabled);
    file.setValue(RecoveryInterval, recoveryInterval);
    file.setValue(KeepLast, backups.keepLast);
    file.setValue(KeepDays, backups.keepDays);
    // The flush happens here, so status reports an error in writing the file.
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace scrivora
