#pragma once

#include "settings/TConfig.h"

#include <QString>

namespace scrivora {

class UserDialogs;

// The settings file of the main window: reads and writes Config, reporting its own failures in an error
// box. The file's place is the program's (beside the executable or in the user's configuration folder).
class SettingsStore {
public:
    SettingsStore(UserDialogs& dialogs, const QString& fileName);

    // A fresh Config with the defaults, overlaid with what the file holds; no file, no message. After a
    // failed read the values read before the failure stay.
    TConfig read();
    // Writes `config` to a temporary file and renames it over the old one, so a failed write leaves the
    // previous file whole.
    void save(const TConfig& config);

private:
    void report(const QString& firstKey, const QString& reason);

    UserDialogs& dialogs_;
    QString fileName_;
};

}  // namespace scrivora
