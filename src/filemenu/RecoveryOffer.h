#pragma once

#include "safety/RecoveryStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace scrivora {

class UserDialogs;

// The question, when a document is opened, whether to restore the unsaved changes its recovery copy
// holds. Yes restores them, No deletes the copy, and a question closed without an answer keeps the
// copy for another time.
class RecoveryOffer {
public:
    explicit RecoveryOffer(UserDialogs& dialogs, const RecoveryStore& store = RecoveryStore())
        : dialogs_(dialogs), store_(store) {}

    // The content of the copy to restore, inflated and still enciphered when the document is; nothing
    // when the document has no copy written after its file, or the user does not restore it.
    std::optional<QByteArray> take(const QString& documentPath);
    // The newest copy holding changes that are not in a file: of a document whose file is still there
    // and older than the copy, or of a new document never saved. Copies another running window keeps,
    // and those of `passedOver` (a document whose open asked about its copy already), are left alone.
    std::optional<RecoveryCopy> newestPending(const QString& passedOver = QString()) const;
    // The question for a copy of a new document, asked at start since no open asks it: the content
    // to restore, as take gives it.
    std::optional<QByteArray> takeNewDocument(const RecoveryCopy& copy);
    // Whether the document the copy keeps is enciphered as a whole; nothing when it cannot be read.
    std::optional<bool> isEnciphered(const RecoveryCopy& copy);

private:
    std::optional<QByteArray> read(const RecoveryCopy& copy);
    std::optional<QByteArray> answer(const RecoveryCopy& copy, const QString& question);
    static bool isPending(const RecoveryCopy& copy);

    UserDialogs& dialogs_;
    RecoveryStore store_;
};

}  // namespace scrivora
