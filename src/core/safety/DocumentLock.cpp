/*
 * Holds a QLockFile named after the document's key in a lock folder, and reports whether it took
 * the lock, found it held by someone else, or could not make it.
 */
#include "safety/DocumentLock.h"

#include "safety/DocumentKey.h"
#include "safety/UserFolders.h"

#include <QDir>
#include <QFileInfo>

namespace scrivora {

DocumentLock::DocumentLock(const QString& documentPath, const QString& folder)
    : file_(QDir(folder).filePath(DocumentKey::of(documentPath) + QStringLiteral(".lock"))), lock_(file_) {
    // A document stays open for hours: only a dead holder makes the lock stale, never its age.
    lock_.setStaleLockTime(0);
}

QString DocumentLock::defaultFolder() {
    return UserFolders::runtime() + QStringLiteral("/locks");
}

DocumentLock::Result DocumentLock::lock() {
    if (lock_.isLocked()) return Result::Locked;
    // The folder is made private before each attempt; if that fails, no lock file can be made.
    if (!UserFolders::makePrivate(QFileInfo(file_).absolutePath())) return Result::Unavailable;
    if (lock_.tryLock(0)) return Result::Locked;
    // LockFailedError means another holder has it; any other error means the lock file could not
    // be written or read.
    return lock_.error() == QLockFile::LockFailedError ? Result::HeldElsewhere : Result::Unavailable;
}

std::optional<DocumentLock::Holder> DocumentLock::holder() const {
    Holder holder;
    if (!lock_.getLockInfo(&holder.pid, &holder.host, &holder.application)) return std::nullopt;
    return holder;
}

}  // namespace scrivora
