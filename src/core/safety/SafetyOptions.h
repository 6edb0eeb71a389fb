#pragma once

#include "safety/BackupRotation.h"

#include <QString>

namespace scrivora {

// The options of recovery copies and backups. settings.xml has no place for them and must keep exactly
// its content, so they live in a small INI file of their own, $XDG_CONFIG_HOME/scrivora/safety.ini:
//   [recovery] enabled=true, interval=10 (seconds from a change to its recovery copy, 1 to 3600)
//   [backups]  keepLast=10 (0 to 1000), keepDays=14 (0 to 3650); both 0: no backups
// A missing file or key, or a value that is not one of these, reads as the default.
struct SafetyOptions {
    // The ranges the file may hold; the settings dialog offers the same.
    static constexpr int LongestInterval = 3600;
    static constexpr int MostSavesKept = 1000;
    static constexpr int MostDaysKept = 3650;

    bool recoveryEnabled = true;
    int recoveryInterval = 10;
    BackupPolicy backups;

    static QString defaultFile();
    static SafetyOptions read(const QString& fileName = defaultFile());
    // False when the file cannot be written.
    bool write(const QString& fileName = defaultFile()) const;

    bool operator==(const SafetyOptions&) const = default;
};

}  // namespace scrivora
