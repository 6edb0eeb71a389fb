#include "filemenu/RecoveryKeeper.h"

#include "document/DocumentError.h"
#include "filemenu/RecoverySnapshot.h"
#include "safety/DocumentKey.h"
#include "window/DocumentState.h"

#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

namespace scrivora {

namespace {

// Linux gives each thread its own nice value, and the compressor's helper thread takes the writer's: the
// copy runs on whatever the window and the user's typing leave over. Thread priorities of Qt do not
// reach ordinary threads on Linux.
constexpr int WriterNiceness = 10;

void yieldToTheWindow() {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), WriterNiceness);
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(DocumentState& document, const RecordEditor& editor,
                               const SafetyOptions& options, const RecoveryStore& store, QObject* parent)
    : QObject(parent), document_(document), editor_(editor), options_(options), store_(store) {
    timer_.setSingleShot(true);
    timer_.setInterval(options_.recoveryInterval * 1000);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
}

// A copy half way to the disk is finished rather than dropped: it is written atomically either way.
RecoveryKeeper::~RecoveryKeeper() {
    waitForWrite();
}

// A copy already due is timed anew from now: under the old interval it might be far off or overdue.
// The copy written before stays until the changes are settled: it still holds work that is not saved.
void RecoveryKeeper::setOptions(const SafetyOptions& options) {
    options_ = options;
    timer_.setInterval(options_.recoveryInterval * 1000);
    if (!options_.recoveryEnabled) timer_.stop();
    // Changes made while copies were off are due as soon as they are on again.
    if (!document_.model.isAtSavedState()) documentChanged();
}

void RecoveryKeeper::documentChanged() {
    if (options_.recoveryEnabled && document_.isOpen() && !timer_.isActive()) timer_.start();
}

void RecoveryKeeper::documentSettled() {
    timer_.stop();
    waitForWrite();
    removeWritten();
    ownKey_.clear();
}

// While a copy is still being written, the next one waits for the next interval.
void RecoveryKeeper::writeNow() {
    if (!options_.recoveryEnabled) return;
    if (worker_) {
        timer_.start();
        return;
    }
    std::optional<RecoverySnapshot> snapshot = RecoverySnapshot::take(document_, editor_);
    if (!snapshot) {
        removeWritten();
        return;
    }
    const QString key = keyOf(*snapshot);
    // A new document saved for the first time, or bound to another file: its old copy is outdated.
    if (!writtenKey_.isEmpty() && writtenKey_ != key) removeWritten();
    writtenKey_ = key;
    startWorker(std::move(*snapshot), key);
}

void RecoveryKeeper::adoptCopy(const RecoveryCopy& copy) {
    ownKey_ = copy.key;
    ownKeyPath_ = copy.documentPath;
    writtenKey_ = copy.key;
}

void RecoveryKeeper::waitForWrite() {
    if (!worker_) return;
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
}

// One key while the document stays bound to one file, so that each copy replaces the one before.
QString RecoveryKeeper::keyOf(const RecoverySnapshot& snapshot) {
    const QString& path = snapshot.documentPath();
    const QString canonical = path.isEmpty() ? QString() : DocumentKey::canonicalPath(path);
    if (ownKey_.isEmpty() || ownKeyPath_ != canonical) {
        ownKey_ = path.isEmpty() ? RecoveryStore::newDocumentKey() : RecoveryStore::keyOf(path);
        ownKeyPath_ = canonical;
    }
    return ownKey_;
}

void RecoveryKeeper::startWorker(RecoverySnapshot snapshot, const QString& key) {
    auto failure = std::make_shared<QString>();
    worker_ = QThread::create([snapshot = std::move(snapshot), store = store_, key, failure] {
        yieldToTheWindow();
        try {
            store.write(key, snapshot.documentPath(), snapshot.startedFrom(), snapshot.fileBytes(),
                        snapshot.baseBytes());
        } catch (const DocumentError& error) {
            *failure = error.reason();
        } catch (const std::exception& error) {
            *failure = QString::fromLocal8Bit(error.what());
        }
    });
    connect(worker_, &QThread::finished, this, [this, thread = worker_, failure] {
        if (worker_ == thread) waitForWrite();
        if (!failure->isEmpty()) emit writeFailed(*failure);
    });
    worker_->start();
}

void RecoveryKeeper::removeWritten() {
    if (writtenKey_.isEmpty()) return;
    store_.remove(writtenKey_);
    writtenKey_.clear();
}

}  // namespace scrivora
