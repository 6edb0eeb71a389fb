#pragma once

#include "dialogs/UserDialogs.h"

namespace scrivora {

// The one-line input box of every question for a text; the typed text is shown as typed.
std::optional<QString> PromptForText(UserDialogs& dialogs, const QString& caption, const QString& prompt,
                                     const QString& text);

// The same box for a password, starting empty; what is typed is masked so that nobody reads it off
// the screen.
std::optional<QString> PromptForPassword(UserDialogs& dialogs, const QString& caption, const QString& prompt);

}  // namespace scrivora
