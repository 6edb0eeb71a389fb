/*
 * Asks for a new password twice through PromptForPassword. Cancelling either prompt returns
 * nothing and shows no message. An empty first entry is refused before the second prompt appears.
 */
#include "dialogs/AskNewPassword.h"

#include "dialogs/TextPrompts.h"
#include "localization/Messages.h"

namespace scrivora {

std::optional<QString> AskNewPassword(UserDialogs& dialogs, const QString& caption, const QString& prompt,
                                      const QString& mismatchMessage) {
    const std::optional<QString> first = PromptForPassword(dialogs, caption, prompt);
    if (!first) return std::nullopt;
    if (first->isEmpty()) {
        dialogs.showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0050")));
        return std::nullopt;
    }
    const std::optional<QString> second =
        PromptForPassword(dialogs, caption, Messages::text(QStringLiteral("string0024")));
    if (!second) return std::nullopt;
    // The entries are compared exactly, so case and spaces count.
    if (*second != *first) {
        dialogs.showMessage(MessageKind::Plain, mismatchMessage);
        return std::nullopt;
    }
    return first;
}

}  // namespace scrivora
