#pragma once

#include "safety/RecoveryStore.h"
#include "safety/SafetyOptions.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QThread;

namespace scrivora {

struct DocumentState;
class RecordEditor;
class RecoverySnapshot;

// Keeps a recovery copy of the open document while it has unsaved changes, so that a crash or a
// kill loses at most the seconds of one interval. A change starts the interval; further changes do
// not push it back, so that steady typing still gets a copy every interval. The copy is written by a
// worker thread: the window only takes a snapshot.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    RecoveryKeeper(DocumentState& document, const RecordEditor& editor, const SafetyOptions& options,
                   const RecoveryStore& store = RecoveryStore(), QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // Options chosen while the window runs; turned off, no copy is written from now on.
    void setOptions(const SafetyOptions& options);
    // Something in the document or the editor changed.
    void documentChanged();
    // The document was written to its file, or its changes were let go: its copy is no longer wanted.
    void documentSettled();
    // Writes a copy now when the document has unsaved changes (removes the one written before when
    // it has none); the interval's end does the same.
    void writeNow();
    // The document just opened holds what `copy` holds: its copies go on under the copy's key, so that
    // the restored copy stays until the next one replaces it or the changes are settled.
    void adoptCopy(const RecoveryCopy& copy);
    // Returns once the copy being written, if any, is on disk.
    void waitForWrite();
    bool isScheduled() const { return timer_.isActive(); }
    // The copy written last; empty before the first.
    const QString& writtenKey() const { return writtenKey_; }

signals:
    // A copy could not be written; `reason` is the system's.
    void writeFailed(const QString& reason);

private:
    QString keyOf(const RecoverySnapshot& snapshot);
    void startWorker(RecoverySnapshot snapshot, const QString& key);
    void removeWritten();

    DocumentState& document_;
    const RecordEditor& editor_;
    SafetyOptions options_;
    RecoveryStore store_;
    QTimer timer_;
    QThread* worker_ = nullptr;
    QString writtenKey_;
    QString ownKey_;      // the key of this window's copies of the open document
    QString ownKeyPath_;  // the canonical path ownKey_ belongs to; empty for a document never saved
};

}  // namespace scrivora
