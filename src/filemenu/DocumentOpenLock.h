#pragma once

#include "safety/DocumentLock.h"

#include <QString>

#include <memory>
#include <optional>

namespace scrivora {

class UserDialogs;

// Takes the lock that tells other program windows that a document is open here. When a live window
// holds it already, the user chooses: read-only (Yes), open anyway (No), or not at all (the question
// closed). Where no lock file can be made, the document opens as it did before locks existed.
class DocumentOpenLock {
public:
    struct Taken {
        std::unique_ptr<DocumentLock>
            lock;  // null when the document is open elsewhere or no lock is possible
        bool readOnly = false;
        bool openElsewhere = false;  // its recovery copy, if any, belongs to the other window
    };

    // Nothing when the user chose not to open the document.
    static std::optional<Taken> take(const QString& fileName, UserDialogs& dialogs);
};

}  // namespace scrivora
