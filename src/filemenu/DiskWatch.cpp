#include "filemenu/DiskWatch.h"

#include "filemenu/ContentOnDisk.h"
#include "window/DocumentState.h"

#include <QFileInfo>

namespace scrivora {

namespace {

// A writer's notifications come in bursts (truncate, write, close, rename): one look after the last.
constexpr int SettleMilliseconds = 200;

}  // namespace

DiskWatch::DiskWatch(const DocumentState& document, QObject* parent) : QObject(parent), document_(document) {
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &DiskWatch::check);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
}

void DiskWatch::follow(const QString& fileName) {
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) watcher_.removePaths(watched);
    settle_.stop();
    file_ = fileName;
    reported_.clear();
    if (file_.isEmpty()) return;
    watcher_.addPath(QFileInfo(file_).absolutePath());
    watchAgain();
}

// A version reported once is not reported again, whatever the user answered; the next one is, also
// after the bar's Keep mine or Merge, which leave the watch as it was.
void DiskWatch::check() {
    if (file_.isEmpty()) return;
    watchAgain();
    if (document_.diskIdentity.isNull() ||
        ContentOnDisk::state(document_) != FileIdentity::DiskState::Changed)
        return;
    const QByteArray version = FileIdentity::ofReadableFile(file_).hash();
    if (!reported_.isEmpty() && version == reported_) return;
    reported_ = version;
    emit changedOnDisk();
}

// A file replaced by a rename is a new file, which the watcher no longer follows.
void DiskWatch::watchAgain() {
    if (!watcher_.files().contains(file_) && QFileInfo::exists(file_)) watcher_.addPath(file_);
}

}  // namespace scrivora
