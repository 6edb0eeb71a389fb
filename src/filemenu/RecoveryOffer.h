#pragma once

#include "safety/RecoveryStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace scrivora {

class UserDialogs;

// The question, when a document is opened, whether to restore the unsaved changes its recovery copy
// holds. Yes restores them, No deletes the copy, and a question closed without an answer keeps the
// copy for another time. A copy is told from the file by the file it started from, not by times: a
// sync tool or `git pull` may bring a version whose time is older than the copy. When the file is no
// longer that one, the question says so and offers first to merge the copy into the file's version.
class RecoveryOffer {
public:
    // What the user chose to restore.
    struct Restore {
        RecoveryCopy copy;
        // The file is another than the copy started from.
        bool fileChanged = false;
        // The copy is to be merged into the file's current version; else its content replaces it.
        bool merge = false;
        QByteArray content;  // without `merge`: inflated, still enciphered when the document is
    };

    explicit RecoveryOffer(UserDialogs& dialogs, const RecoveryStore& store = RecoveryStore())
        : dialogs_(dialogs), store_(store) {}

    // The newest copy of the document that no running window keeps, when the user restores it.
    std::optional<Restore> take(const QString& documentPath);
    // The newest copy holding changes that are not in a file: of a document whose file is still there,
    // or of a new document never saved. Copies another running window keeps, and those of
    // `passedOver` (a document whose open asked about its copy already), are left alone.
    std::optional<RecoveryCopy> newestPending(const QString& passedOver = QString()) const;
    // The question for a copy of a new document, asked at start since no open asks it: the content
    // to restore, as take gives it.
    std::optional<QByteArray> takeNewDocument(const RecoveryCopy& copy);
    // Whether the document the copy keeps is enciphered as a whole; nothing when it cannot be read.
    std::optional<bool> isEnciphered(const RecoveryCopy& copy);

private:
    std::optional<QByteArray> read(const RecoveryCopy& copy);
    std::optional<QByteArray> answer(const RecoveryCopy& copy, const QString& question);
    std::optional<Restore> answerChanged(const RecoveryCopy& copy, const QString& documentPath);
    static bool isPending(const RecoveryCopy& copy);

    UserDialogs& dialogs_;
    RecoveryStore store_;
};

}  // namespace scrivora
