#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace scrivora {

// Throws DocumentError(Unreadable) with the system's reason.
QByteArray readWholeFile(const QString& fileName);

// Hears an atomic write replace a regular file that was there before, so that the old content can be
// kept without a copy: the new content is complete and on disk when it is told.
class ReplaceWatcher {
public:
    virtual ~ReplaceWatcher() = default;
    // `oldFile` (the symbolic link's target when the link is followed, else the link itself, through
    // which the old content is read) still holds the old content and is about to be replaced. Must not
    // throw: the write goes on whatever happens here.
    virtual void beforeReplace(const QString& oldFile) noexcept = 0;
    // After beforeReplace: whether the new content took the old file's place, which it may have done
    // also when the write then fails (its folder could not be synced).
    virtual void afterReplace(bool replaced) noexcept = 0;
};

struct WriteOptions {
    ReplaceWatcher* watcher = nullptr;
    // Mode 0600 whatever the old file's mode and the umask: for copies that only their user may read.
    bool privateFile = false;
};

// Writes to a temporary file beside the target, flushes it to disk and renames it over the target, so
// a failure at any point leaves the old file byte-identical. The temporary file is private to its owner
// while it is written, then takes the old file's permissions (a new file's: 0666 less the umask); a
// save fails when they cannot be set. When the target is a symbolic link that the user owns, to a file
// that the user owns, that file is replaced and the link stays; any other link is replaced itself.
// Throws DocumentError(WriteFailed) with the system's reason.
void writeFileAtomically(const QString& fileName, QByteArrayView data, const WriteOptions& options = {});

using ByteSink = std::function<void(QByteArrayView)>;
// The same for content made as it is written: `produce` hands it to the sink a piece at a time. What
// `produce` throws fails the write as well, and the old file stays.
void writeFileAtomically(const QString& fileName, const std::function<void(const ByteSink&)>& produce,
                         const WriteOptions& options = {});

}  // namespace scrivora
