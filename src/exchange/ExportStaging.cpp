/*
 * Builds an export in a hidden, owner-only folder beside its destination and moves it into place
 * with one rename. The constructor checks the destination and makes the staging folder.
 * makeFolder() and writeFile() fill it, with owner-only modes when asked. commit() sets the root's
 * mode, syncs the file system once, renames, and syncs the parent folder. Until the rename
 * succeeds, the destructor removes the staging tree. Every failure throws ExportError, naming the
 * path as it would be named once in place.
 */
#include "exchange/ExportStaging.h"

#include "exchange/ExportError.h"
#include "platform/FileCreationMask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace scrivora::exchange {

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A fresh hidden folder beside the destination that only its owner can enter while it fills.
QString makeStagingFolder(const QString& destination) {
    const QFileInfo info(destination);
    QDir().mkpath(info.path());
    // The name carries a random base-36 number, and mkdir fails on an existing name. A collision
    // just tries another name, up to 100 times; an empty result means no folder could be made.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = info.dir().filePath(
            QStringLiteral(".%1.export-%2").arg(info.fileName()).arg(QRandomGenerator::global()->generate(), 0, 36));
        if (QDir().mkdir(candidate, kOwnerOnly)) return candidate;
    }
    return {};
}

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// With `wholeFileSystem`, one sync of every file on the file system that holds `folder`: cheaper than a
// flush per file, and the only wait of the export.
bool syncFolder(const QString& folder, bool wholeFileSystem) {
    // The folder itself is opened read-only because fsync and syncfs need a descriptor.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = (!wholeFileSystem || ::syncfs(fd) == 0) && ::fsync(fd) == 0;
    // close() may overwrite errno, so the failing sync's error is kept and restored for
    // systemReason().
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

}  // namespace

ExportStaging::ExportStaging(const QString& destination, Privacy privacy)
    : destination_(QDir::cleanPath(QFileInfo(destination).absoluteFilePath())), privacy_(privacy) {
    const QFileInfo existing(destination_);
    // An existing folder is accepted only if it has no entries at all, hidden and system ones
    // included.
    if (existing.exists() && !(existing.isDir() && QDir(destination_).isEmpty(QDir::AllEntries |
                                                                               QDir::Hidden | QDir::System |
                                                                               QDir::NoDotAndDotDot)))
        throw ExportError{QStringLiteral("%1 exists and is not an empty folder").arg(destination_)};
    staging_ = makeStagingFolder(destination_);
    if (staging_.isEmpty()) fail(destination_, QStringLiteral("cannot make a folder beside it"));
}

ExportStaging::~ExportStaging() {
    if (!committed_ && !staging_.isEmpty()) QDir(staging_).removeRecursively();
}

void ExportStaging::makeFolder(const QString& path) const {
    // Shared folders get the modes the umask allows.
    const bool made = privacy_ == Privacy::OwnerOnly ? QDir().mkdir(path, kOwnerOnly) : QDir().mkdir(path);
    if (!made) fail(path, QStringLiteral("cannot make the folder"));
}

void ExportStaging::writeFile(const QString& path, QByteArrayView data) const {
    QFile file(path);
    // NewOnly makes the open fail on an existing file instead of overwriting it.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly;
    const bool opened = privacy_ == Privacy::OwnerOnly ? file.open(mode, QFile::ReadOwner | QFile::WriteOwner)
                                                       : file.open(mode);
    if (!opened || file.write(data.data(), data.size()) != data.size()) fail(path, file.errorString());
    file.close();
    // A write error may only show when close() flushes, so the error is checked after closing as
    // well.
    if (file.error() != QFileDevice::NoError) fail(path, file.errorString());
}

void ExportStaging::commit() {
    // A shared export takes the mode of any new folder once it is whole.
    if (privacy_ == Privacy::Shared &&
        ::chmod(QFile::encodeName(root()).constData(), 0777 & ~fileCreationMask()) != 0)
        fail(root(), systemReason());
    if (!syncFolder(root(), true)) fail(root(), systemReason());
    const QByteArray from = QFile::encodeName(root());
    const QByteArray to = QFile::encodeName(destination_);
    // rename() replaces an empty folder and refuses one that has filled up meanwhile.
    if (std::rename(from.constData(), to.constData()) != 0) fail(root(), systemReason());
    // Set right after the rename, because the staging path no longer exists and the destructor
    // must not remove anything. A failing parent sync still throws, but the export stays in place.
    committed_ = true;
    if (!syncFolder(QFileInfo(destination_).path(), false)) fail(destination_, systemReason());
}

QString ExportStaging::shown(const QString& path) const {
    // root() + "/a/b.html" is shown as the destination + "/a/b.html".
    return path.startsWith(root()) ? destination_ + path.mid(root().size()) : path;
}

void ExportStaging::fail(const QString& path, const QString& reason) const {
    throw ExportError{QStringLiteral("cannot write %1: %2").arg(shown(path), reason)};
}

}  // namespace scrivora::exchange
