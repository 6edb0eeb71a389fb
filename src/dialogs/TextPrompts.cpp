/*
 * Wraps the interface's promptForText in two fixed requests that differ only in their initial text
 * and echo mode.
 */
#include "dialogs/TextPrompts.h"

namespace scrivora {

std::optional<QString> PromptForText(UserDialogs& dialogs, const QString& caption, const QString& prompt,
                                     const QString& text) {
    return dialogs.promptForText({caption, prompt, text, TextEcho::Shown});
}

std::optional<QString> PromptForPassword(UserDialogs& dialogs, const QString& caption,
                                         const QString& prompt) {
    // The masked box always starts empty, so no earlier value appears in it.
    return dialogs.promptForText({caption, prompt, QString(), TextEcho::Masked});
}

}  // namespace scrivora
