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

// The size tells most backups apart without reading them; only one of a size had is hashed.
bool isVersionHad(const BackupFile& backup, const QList<FileIdentity>& versionsHad) {
    QByteArray hash;
    for (const FileIdentity& version : versionsHad) {
        if (version.size() != backup.size) continue;
        if (hash.isEmpty()) hash = FileIdentity::ofReadableFile(backup.path).hash();
        if (version.hash() == hash) return true;
    }
    return false;
}

}  // namespace

std::optional<QString> MergeBase::sharedBackup(const QString& openDocument, const QString& otherDocument,
                                               const QList<FileIdentity>& versionsHad) {
    if (openDocument.isEmpty()) return std::nullopt;
    const BackupPolicy policy = SafetyOptions::read().backups;
    const QList<BackupFile> ours = DocumentBackups(openDocument, policy).files();
    if (DocumentKey::of(openDocument) == DocumentKey::of(otherDocument)) {
        for (const BackupFile& backup : ours)
            if (isVersionHad(backup, versionsHad)) return backup.path;
        return std::nullopt;
    }
    const QList<BackupFile> theirs = DocumentBackups(otherDocument, policy).files();
    for (const BackupFile& backup : ours)
        if (holdsCopyOf(theirs, backup)) return backup.path;
    return std::nullopt;
}

}  // namespace scrivora
