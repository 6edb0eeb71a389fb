#pragma once

#include <QLockFile>
#include <QString>

#include <optional>

namespace scrivora {

// Says that a document is open in a program window, so that a second window can tell. The lock file
// ("<DocumentKey>.lock" in $XDG_RUNTIME_DIR/scrivora/locks, or in the state folder when the session has
// no runtime folder) names the process that holds it; one left by a process that is gone (a crash, a
// kill) is taken over without a word. A second lock on the same document in the same process counts as
// held elsewhere too.
class DocumentLock {
public:
    enum class Result {
        Locked,         // this object holds the lock now
        HeldElsewhere,  // a live process holds it: holder() says which
        Unavailable,    // no lock file can be made (the folder cannot be written)
    };

    struct Holder {
        qint64 pid = 0;
        QString application;
        QString host;
    };

    explicit DocumentLock(const QString& documentPath, const QString& folder = defaultFolder());

    static QString defaultFolder();

    Result lock();
    // Who holds the lock, after lock() said HeldElsewhere; nothing when it is no longer held.
    std::optional<Holder> holder() const;
    bool isLocked() const { return lock_.isLocked(); }
    // Also at destruction.
    void unlock() { lock_.unlock(); }
    const QString& file() const { return file_; }

private:
    QString file_;
    QLockFile lock_;
};

}  // namespace scrivora
