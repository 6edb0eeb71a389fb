#pragma once

#include "safety/FileIdentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace scrivora {

// One recovery copy and what it belongs to.
struct RecoveryCopy {
    QString key;
    QString file;              // the copy, in the document's own file format
    QString documentPath;      // canonical; empty for a document that was never saved
    QDateTime written;         // UTC
    FileIdentity startedFrom;  // the document file the unsaved changes were made to; null for a new one
    // A version of the document file the copy descends from (the one the window read), as its bytes
    // were: the base of a merge of the copy into a file changed since. Empty when none was kept.
    QString baseFile;
    qint64 writer = 0;         // the process that wrote it; 0 when not known

    // Written by another process that is still running: a window still at work on the document.
    bool isKeptByAnotherProcess() const;
};

// Copies of documents with unsaved changes, so that a crash, a kill or a power cut loses at most the
// last seconds. They live in a private folder ($XDG_STATE_HOME/scrivora/recovery, mode 0700): the copy
// "<key>.scv" (mode 0600), beside it "<key>.json" with the document's path, the time and the
// identity of the file it started from, and "<key>.base.scv" with the version of the file it descends
// from, as that file's bytes were. The store writes the bytes it is given: enciphering what the
// document keeps enciphered is the caller's part. Every call stands on its own and every file is
// replaced atomically, so a worker thread may write while another thread reads, and a reader never
// meets a copy half written.
class RecoveryStore {
public:
    explicit RecoveryStore(const QString& folder = defaultFolder()) : folder_(folder) {}

    static QString defaultFolder();
    // A fresh key for a copy of the document file at `documentPath`: its DocumentKey, the writing
    // process and a random part, so that two windows on one document, in one process or in two, never
    // write or delete each other's copy. For a document never saved, a fresh key of its own.
    static QString keyOf(const QString& documentPath);
    static QString newDocumentKey();

    // Throws DocumentError(WriteFailed); a copy written before stays as it was then. `baseBytes`: the
    // bytes of the version of the file the copy descends from; empty when not known.
    RecoveryCopy write(const QString& key, const QString& documentPath, const FileIdentity& startedFrom,
                       QByteArrayView bytes, QByteArrayView baseBytes = {}) const;
    std::optional<RecoveryCopy> find(const QString& key) const;
    // Throws DocumentError(Unreadable).
    QByteArray read(const RecoveryCopy& copy) const;
    // Newest first.
    QList<RecoveryCopy> list() const;
    // The copies of the document file at `documentPath`, reached by whatever path; newest first.
    QList<RecoveryCopy> copiesOf(const QString& documentPath) const;
    void remove(const QString& key) const;

private:
    QString filePath(const QString& key, const char* suffix) const;

    QString folder_;
};

}  // namespace scrivora
