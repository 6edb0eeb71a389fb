#include "filemenu/DiskWatch.h"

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
    reported_ = false;
    if (file_.isEmpty()) return;
    watcher_.addPath(QFileInfo(file_).absolutePath());
    watchAgain();
}

void DiskWatch::check() {
    if (file_.isEmpty() || reported_) return;
    watchAgain();
    const FileIdentity& identity = document_.diskIdentity;
    if (identity.isNull() || identity.stateOnDisk(file_) != FileIdentity::DiskState::Changed) return;
    reported_ = true;
    emit changedOnDisk();
}

// A file replaced by a rename is a new file, which the watcher no longer follows.
void DiskWatch::watchAgain() {
    if (!watcher_.files().contains(file_) && QFileInfo::exists(file_)) watcher_.addPath(file_);
}

}  // namespace scrivora
