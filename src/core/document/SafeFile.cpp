#include "document/SafeFile.h"

#include "document/DocumentError.h"
#include "document/FileFaults.h"
#include "platform/FileCreationMask.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace scrivora {

namespace {

// A 1 MB document is written in sixteen calls, each of which may meet a full disk on its own.
constexpr qsizetype kWritePiece = qsizetype(1) << 16;
constexpr int kNameAttempts = 100;

bool ownedByUser(const QByteArray& path, bool followLink) {
    struct stat status {};
    const int result = followLink ? ::stat(path.constData(), &status) : ::lstat(path.constData(), &status);
    return result == 0 && status.st_uid == ::geteuid();
}

// A symbolic link of the user's own to a file of the user's own is followed, so that the link survives
// and its target gets the new content. Any other link is replaced by the new file: in a shared folder
// another user can plant a link under the name of a document, pointing at a file the user may write
// but never meant to overwrite.
QString resolvedTarget(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isSymLink()) return fileName;
    const QByteArray link = QFile::encodeName(fileName);
    if (!ownedByUser(link, false) || !ownedByUser(link, true)) return fileName;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? fileName : target;
}

[[noreturn]] void failWrite(const QString& fileName, const QString& reason) {
    throw DocumentError(DocumentError::Kind::WriteFailed, QStringLiteral("%1: %2").arg(fileName, reason));
}

[[noreturn]] void failWrite(const QString& fileName, int error) {
    failWrite(fileName, QString::fromLocal8Bit(std::strerror(error)));
}

// Runs `call` unless an installed FileFaults makes it fail; either way -1 means errno tells why.
template <typename Call>
auto systemCall(FileCall kind, Call call) -> decltype(call()) {
    if (const int error = injectedFileError(kind)) {
        errno = error;
        return -1;
    }
    decltype(call()) result;
    do result = call();
    while (result == -1 && errno == EINTR);
    return result;
}

// The folder's entries to disk: a rename is durable only once its folder is.
int syncFolder(const QByteArray& folder) {
    return systemCall(FileCall::SyncFolder, [&] {
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return -1;
        const int result = ::fsync(fd);
        const int error = errno;
        ::close(fd);
        errno = error;
        return result;
    });
}

// One write: a temporary file beside the target that replaces the target only once it is complete
// and on disk, so that the target is at every moment either its old or its new content.
class AtomicWrite {
public:
    AtomicWrite(const QString& fileName, const WriteOptions& options)
        : fileName_(fileName),
          target_(QFile::encodeName(resolvedTarget(fileName))),
          folder_(QFile::encodeName(QFileInfo(resolvedTarget(fileName)).absolutePath())),
          options_(options) {}

    ~AtomicWrite() {
        if (fd_ >= 0) ::close(fd_);
        if (!temporary_.isEmpty()) ::unlink(temporary_.constData());
    }

    AtomicWrite(const AtomicWrite&) = delete;
    AtomicWrite& operator=(const AtomicWrite&) = delete;

    void run(const std::function<void(const ByteSink&)>& produce) {
        createTemporary();
        produce([this](QByteArrayView data) {
            for (qsizetype done = 0; done < data.size();) done += writePiece(data.sliced(done));
        });
        check(systemCall(FileCall::SetMode, [&] { return ::fchmod(fd_, mode_); }));
        check(systemCall(FileCall::Flush, [&] { return ::fsync(fd_); }));
        const int fd = std::exchange(fd_, -1);
        check(systemCall(FileCall::Close, [&] { return ::close(fd); }));
        if (replacesFile_ && options_.watcher) replaceWatched(*options_.watcher);
        else replaceTarget();
    }

private:
    void replaceWatched(ReplaceWatcher& watcher) {
        watcher.beforeReplace(QFile::decodeName(target_));
        try {
            replaceTarget();
        } catch (...) {
            watcher.afterReplace(replaced_);
            throw;
        }
        watcher.afterReplace(true);
    }

    void check(int result) const {
        if (result < 0) failWrite(fileName_, errno);
    }

    // The new file gets the old one's permissions, a new file the usual ones less the umask, a private
    // file its user's alone; but only once it is written. Until then the owner alone may open it (or
    // nobody, as the old file allows): whoever opens it while it is being written keeps reading it, the
    // plain text of a private document included, whatever mode it gets later.
    void createTemporary() {
        struct stat old {};
        const bool oldExists = ::stat(target_.constData(), &old) == 0;
        replacesFile_ = oldExists && S_ISREG(old.st_mode);
        mode_ = options_.privateFile ? 0600 : oldExists ? old.st_mode & 07777 : 0666 & ~fileCreationMask();
        for (int attempt = 0; fd_ < 0; ++attempt) {
            const QByteArray candidate =
                target_ + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            fd_ = systemCall(FileCall::CreateTemporary, [&] {
                return ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_ & 0600);
            });
            if (fd_ >= 0) temporary_ = candidate;
            else if (errno != EEXIST || attempt == kNameAttempts) failWrite(fileName_, errno);
        }
    }

    qsizetype writePiece(QByteArrayView rest) {
        const auto size = static_cast<size_t>(std::min(rest.size(), kWritePiece));
        const ssize_t written = systemCall(FileCall::Write, [&] { return ::write(fd_, rest.data(), size); });
        if (written < 0) failWrite(fileName_, errno);
        if (written == 0) failWrite(fileName_, ENOSPC);
        return written;
    }

    // Where the file system can swap the two names, the old content stays reachable until the folder
    // is on disk, and a failed folder sync can put it back.
    void replaceTarget() {
        const bool exchanged = systemCall(FileCall::Rename, [&] {
                                   return ::renameat2(AT_FDCWD, temporary_.constData(), AT_FDCWD,
                                                      target_.constData(), RENAME_EXCHANGE);
                               }) == 0;
        if (!exchanged) renameOver();
        replaced_ = true;
        if (syncFolder(folder_) < 0) {
            const int error = errno;
            if (exchanged) swapBack();
            else if (!hadTarget_) temporary_ = target_;  // there was no old file: the new one goes again
            failWrite(fileName_, error);
        }
        // After a swap the temporary name holds the old content, which the destructor removes.
    }

    void swapBack() {
        const int swapped =
            ::renameat2(AT_FDCWD, temporary_.constData(), AT_FDCWD, target_.constData(), RENAME_EXCHANGE);
        if (swapped == 0)
            replaced_ = false;
        else
            temporary_.clear();  // the old content stays under the temporary name rather than be lost
    }

    void renameOver() {
        // A target that does not exist yet, or a file system without the swap.
        if (errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            failWrite(fileName_, errno);
        hadTarget_ = errno != ENOENT;
        check(systemCall(FileCall::Rename,
                         [&] { return ::rename(temporary_.constData(), target_.constData()); }));
        temporary_.clear();
    }

    QString fileName_;
    QByteArray target_;
    QByteArray folder_;
    QByteArray temporary_;
    WriteOptions options_;
    int fd_ = -1;
    mode_t mode_ = 0;  // the written file's mode
    bool hadTarget_ = false;
    bool replacesFile_ = false;
    bool replaced_ = false;  // the new content is in the target's place, even if the write then failed
};

}  // namespace

QByteArray readWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DocumentError(DocumentError::Kind::Unreadable,
                            QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DocumentError(DocumentError::Kind::Unreadable,
                            QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    return data;
}

void writeFileAtomically(const QString& fileName, QByteArrayView data, const WriteOptions& options) {
    AtomicWrite(fileName, options).run([data](const ByteSink& sink) { sink(data); });
}

void writeFileAtomically(const QString& fileName, const std::function<void(const ByteSink&)>& produce,
                         const WriteOptions& options) {
    AtomicWrite(fileName, options).run(produce);
}

}  // namespace scrivora
