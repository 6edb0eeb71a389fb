/*
 * Tries the document's lock and turns the result into an open decision: a lock taken is kept, a
 * lock that cannot be made opens the document unlocked, and a lock held by another window asks the
 * user.
 */
#include "filemenu/DocumentOpenLock.h"

#include "dialogs/UserDialogs.h"
#include "localization/Messages.h"

namespace scrivora {

std::optional<DocumentOpenLock::Taken> DocumentOpenLock::take(const QString& fileName, UserDialogs& dialogs) {
    auto lock = std::make_unique<DocumentLock>(fileName);
    switch (lock->lock()) {
        case DocumentLock::Result::Locked:
            return Taken{std::move(lock), false, false};
        case DocumentLock::Result::Unavailable:
            // No lock is possible here, so the document opens writable and without one.
            return Taken{nullptr, false, false};
        case DocumentLock::Result::HeldElsewhere:
            break;
    }
    // The process number alone: the holder's host and program name say nothing the user needs.
    const std::optional<DocumentLock::Holder> holder = lock->holder();
    const QString question = Messages::text(QStringLiteral("sDocumentOpenElsewhereAsk"))
                                 .arg(holder ? QString::number(holder->pid) : QStringLiteral("?"));
    switch (dialogs.askYesNo(MessageKind::Warning, question)) {
        case Answer::Yes:
            // Both answers mark the document as open elsewhere; only Yes also makes it read-only.
            return Taken{nullptr, true, true};
        case Answer::No:
            return Taken{nullptr, false, true};
        case Answer::Closed:
            break;
    }
    return std::nullopt;
}

}  // namespace scrivora
