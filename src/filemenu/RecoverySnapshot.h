#pragma once

#include "crypto/SecretText.h"
#include "model/NodePath.h"
#include "safety/FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace scrivora {

struct DocumentState;
class RecordEditor;

// What Save would write at one moment, taken on the window's thread as cheaply as the document
// allows, and turned into the file's bytes on a worker thread: the window keeps the document, so only
// its text and the edited record's text leave with the snapshot.
class RecoverySnapshot {
public:
    // Nothing when the document has no unsaved change. The editor's text counts when it was typed
    // into and not stored yet; an encrypted record's text whose password is not known is left out, as
    // a save leaves it out.
    static std::optional<RecoverySnapshot> take(const DocumentState& document, const RecordEditor& editor);

    // The bytes of the document file, enciphered as the document and the edited record keep them.
    // For any thread.
    QByteArray fileBytes() const;

    const QString& documentPath() const { return documentPath_; }
    const FileIdentity& startedFrom() const { return startedFrom_; }
    // The version of the file the document was read from, as its bytes were; empty when not known.
    const QByteArray& baseBytes() const { return baseBytes_; }

private:
    // The record shown in the editor with its text not stored yet.
    struct EditedRecord {
        NodePath path;
        QByteArray rtfText;
        SecretText password;  // empty for a plain record
    };

    static std::optional<EditedRecord> editedRecord(const DocumentState& document,
                                                    const RecordEditor& editor);
    QByteArray xmlWithRecord() const;

    QString documentPath_;
    FileIdentity startedFrom_;
    QByteArray baseBytes_;
    QByteArray xml_;
    SecretText documentPassword_;
    std::optional<EditedRecord> record_;
};

}  // namespace scrivora
