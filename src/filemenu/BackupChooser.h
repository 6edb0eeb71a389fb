#pragma once

#include "safety/DocumentBackups.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <optional>

class QListWidget;

namespace scrivora {

class BackupSurvey;
class SecretText;
class UserDialogs;
struct BackupContent;

// The list of a document's backups, newest first, each with its time, its size and what it holds:
// whether it is encrypted, and whether the document's password opens it, and how many records it has.
// The list shows at once; what each backup holds is filled in as a worker reads it.
class BackupChooser : public QDialog {
    Q_OBJECT

public:
    // `password` is the open document's, which the backups of an encrypted document are read with.
    BackupChooser(const QList<BackupFile>& backups, const SecretText& password, QWidget* parent = nullptr);
    ~BackupChooser() override;

    QListWidget* list() const { return list_; }
    // Every backup is read and its row says what it holds.
    bool allRead() const { return unread_ == 0; }
    // The backup file chosen in the list.
    std::optional<QString> chosen() const;

    // Asks which backup of `documentPath` to restore. Nothing when the user cancels, or when there are
    // none (which it says, and why when backups are turned off).
    static std::optional<QString> choose(UserDialogs& dialogs, const QString& documentPath,
                                         const SecretText& password, QWidget* parent);

private:
    void showRead(int row, const BackupContent& content);

    QList<BackupFile> backups_;
    QListWidget* list_ = nullptr;
    QPointer<BackupSurvey> survey_;  // reads on past the dialog, until its last backup or the program ends
    qsizetype unread_ = 0;
};

}  // namespace scrivora
