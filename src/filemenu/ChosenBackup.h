#pragma once

#include "safety/FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace scrivora {

class SecretText;
class UserDialogs;

// A backup to open in the document's place, read in full before anything of the open document is let
// go: a backup that does not open leaves the document as it was, its unsaved changes too, and a save
// on the way (whose rotation may delete the very backup) cannot take it away. The text, deciphered
// from an encrypted backup, is wiped however the backup is let go: opened, or given up by the user.
struct ChosenBackup {
    ChosenBackup(QByteArray xml, const FileIdentity& identity);
    ~ChosenBackup();
    ChosenBackup(ChosenBackup&& other) noexcept = default;
    ChosenBackup(const ChosenBackup&) = delete;
    ChosenBackup& operator=(const ChosenBackup&) = delete;
    ChosenBackup& operator=(ChosenBackup&&) = delete;

    QByteArray xml;         // deciphered and checked
    FileIdentity identity;  // of the backup file, which the document's merges may find as their base

    // The backup at `path` when `password` opens it (any password, a plain one); nothing otherwise.
    static std::optional<ChosenBackup> read(const QString& path, const QString& password);
    // The same with the password of the open document, asking for the backup's own when it is
    // enciphered under another. Says why when the backup does not open; nothing is said when the user
    // cancels the password.
    static std::optional<ChosenBackup> ask(const QString& path, const SecretText& documentPassword,
                                           UserDialogs& dialogs, QWidget& busyHost);
};

}  // namespace scrivora
