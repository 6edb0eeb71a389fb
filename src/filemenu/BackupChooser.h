#pragma once

#include "safety/DocumentBackups.h"

#include <QDialog>
#include <QList>

#include <optional>

class QListWidget;

namespace scrivora {

class SecretText;
class UserDialogs;

// The list of a document's backups, newest first, each with its time, size and number of records.
class BackupChooser : public QDialog {
    Q_OBJECT

public:
    BackupChooser(const QList<BackupFile>& backups, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    // The backup file chosen in the list.
    std::optional<QString> chosen() const;

    // Asks which backup of `documentPath` to restore; `password` opens an encrypted document's backups
    // to count their records. Nothing when the user cancels, or when there are none (which it says).
    static std::optional<QString> choose(UserDialogs& dialogs, const QString& documentPath,
                                         const SecretText& password, QWidget* parent);

private:
    QList<BackupFile> backups_;
    QListWidget* list_ = nullptr;
};

}  // namespace scrivora
