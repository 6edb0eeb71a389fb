#include "filemenu/MergeBase.h"

#include "safety/DocumentBackups.h"
#include "safety/DocumentKey.h"
#include "safety/FileIdentity.h"
#include "safety/SafetyOptions.h"

#include <QFile>

namespace scrivora {

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool holdsCopyOf(const QList<BackupFile>& backups, const BackupFile& wanted) {
    const QByteArray bytes = fileBytes(wanted.path);
    if (bytes.isEmpty()) return false;
    for (const BackupFile& backup : backups)
        if (backup.size == wanted.size && fileBytes(backup.path) == bytes) return true;
    return false;
}

}  // namespace

std::optional<QString> MergeBase::sharedBackup(const QString& openDocument, const QString& otherDocument,
                                               const QList<QByteArray>& versionsHad) {
    if (openDocument.isEmpty()) return std::nullopt;
    const BackupPolicy policy = SafetyOptions::read().backups;
    const QList<BackupFile> ours = DocumentBackups(openDocument, policy).files();
    if (DocumentKey::of(openDocument) == DocumentKey::of(otherDocument)) {
        for (const BackupFile& backup : ours)
            if (versionsHad.contains(FileIdentity::ofReadableFile(backup.path).hash())) return backup.path;
        return std::nullopt;
    }
    const QList<BackupFile> theirs = DocumentBackups(otherDocument, policy).files();
    for (const BackupFile& backup : ours)
        if (holdsCopyOf(theirs, backup)) return backup.path;
    return std::nullopt;
}

}  // namespace scrivora
