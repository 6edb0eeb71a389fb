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

private:
    std::optional<QByteArray> read(const RecoveryCopy& copy);

    UserDialogs& dialogs_;
    RecoveryStore store_;
};

}  // namespace scrivora
