#pragma once

#include "document/SafeFile.h"
#include "safety/BackupRotation.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace scrivora {

// One kept version of a document.
struct BackupFile {
    QString path;
    QDateTime saved;  // when the save that replaced this version took it
    qint64 size = 0;
    std::optional<qsizetype> records;  // unknown when the file cannot be read (or opened by the password)
};

// The versions that saves of one document replaced, in a private folder of their own
// (<root>/<DocumentKey>, mode 0700), each named by the time it was taken ("20240501-142233-120.scv",
// UTC) and readable by its user alone. Given to a save as its watcher, it keeps the file about to be
// replaced as a hard link, which costs no copy (a copy where the folders' file systems cannot share a
// file, where the file has other names, or where the document's name is a link the save replaces), and
// then deletes the backups that the policy no longer keeps. A backup of an encrypted document is that
// encrypted file.
class DocumentBackups : public ReplaceWatcher {
public:
    DocumentBackups(const QString& documentPath, const BackupPolicy& policy,
                    const QString& root = defaultRoot());

    // $XDG_STATE_HOME/scrivora/backups
    static QString defaultRoot();

    const QString& folder() const { return folder_; }
    // Newest first, without reading them: their records are not counted (BackupContent reads one).
    QList<BackupFile> files() const;
    bool hasAny() const { return !files().isEmpty(); }
    // The newest backup that `password` opens (any password for a document not encrypted), with its
    // records counted; the older ones are not read.
    std::optional<BackupFile> newestReadable(const QString& password = QString()) const;
    // Why the last save kept no backup; empty when it kept one or the policy keeps none. A save goes
    // on without its backup rather than fail for want of one.
    const QString& error() const { return error_; }

    void beforeReplace(const QString& oldFile) noexcept override;
    void afterReplace(bool replaced) noexcept override;

private:
    void keep(const QString& oldFile);
    QString unusedName(const QDateTime& taken) const;
    void rotate() const;

    QString folder_;
    QString suffix_;  // the document's own, so that a backup opens like the document
    BackupPolicy policy_;
    QString pending_;  // the backup of the file being replaced
    bool linked_ = false;
    QString error_;
};

}  // namespace scrivora
