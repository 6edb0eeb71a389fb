/*
 * Finds the base of a three-way merge among the open document's backup files, matching them by
 * size first and reading a file only when the sizes agree. backupOf looks for a backup holding one
 * of the versions the open document had. sharedBackup does the same when both paths lead to one
 * document. Otherwise it looks for a backup of the open document that the other document's backups
 * also hold. One BackupHashes object lives through each call, so no backup is hashed twice in it.
 * Backups are tried in the order DocumentBackups lists them, and the first match is returned.
 */
#include "filemenu/MergeBase.h"

#include "safety/DocumentBackups.h"
#include "safety/DocumentKey.h"
#include "safety/FileIdentity.h"
#include "safety/SafetyOptions.h"

#include <QHash>

namespace scrivora {

namespace {

// Each backup is hashed once at most, and only when another file of its size asks for it.
class BackupHashes {
public:
    // The first call for a path reads and hashes the file; later calls for it find the stored
    // hash.
    QByteArray of(const BackupFile& backup) {
        auto found = hashes_.constFind(backup.path);
        if (found == hashes_.cend())
            found = hashes_.insert(backup.path, FileIdentity::ofReadableFile(backup.path).hash());
        return *found;
    }

private:
    QHash<QString, QByteArray> hashes_;
};

bool isVersionHad(const BackupFile& backup, const QList<FileIdentity>& versionsHad, BackupHashes& hashes) {
    for (const FileIdentity& version : versionsHad)
        if (version.size() == backup.size && version.hash() == hashes.of(backup)) return true;
    return false;
}

bool holdsCopyOf(const QList<BackupFile>& backups, const BackupFile& wanted, BackupHashes& hashes) {
    for (const BackupFile& backup : backups) {
        if (backup.size != wanted.size) continue;
        // The wanted file is hashed only once a backup of its size turns up, and then only once,
        // through the cache.
        const QByteArray hash = hashes.of(wanted);
        // An empty hash never counts as a match, so two files that both gave no hash are not taken
        // for copies.
        if (!hash.isEmpty() && hashes.of(backup) == hash) return true;
    }
    return false;
}

}  // namespace

std::optional<QString> MergeBase::backupOf(const QString& openDocument, const QList<FileIdentity>& versions) {
    // With no path there is no document file, hence no backups to look in.
    if (openDocument.isEmpty()) return std::nullopt;
    BackupHashes hashes;
    for (const BackupFile& backup : DocumentBackups(openDocument, SafetyOptions::read().backups).files())
        if (isVersionHad(backup, versions, hashes)) return backup.path;
    return std::nullopt;
}

// The sizes tell most backups apart without reading them: a backup is read only when the other
// document has one of its size.
std::optional<QString> MergeBase::sharedBackup(const QString& openDocument, const QString& otherDocument,
                                               const QList<FileIdentity>& versionsHad) {
    if (openDocument.isEmpty()) return std::nullopt;
    // The same key means the other file is the open document's own file changed on disk; the
    // backups are the same ones, so only those the document certainly had may serve.
    if (DocumentKey::of(openDocument) == DocumentKey::of(otherDocument))
        return backupOf(openDocument, versionsHad);
    // The policy is read once, so both lists are made under the same one.
    const BackupPolicy policy = SafetyOptions::read().backups;
    // The other document's list is made once, outside the loop, and searched for each backup of
    // the open one.
    const QList<BackupFile> theirs = DocumentBackups(otherDocument, policy).files();
    BackupHashes hashes;
    for (const BackupFile& backup : DocumentBackups(openDocument, policy).files())
        if (holdsCopyOf(theirs, backup, hashes)) return backup.path;
    return std::nullopt;
}

}  // namespace scrivora
