#pragma once

#include "dialogs/UserDialogs.h"

namespace scrivora {

// The double entry of a new password. Returns it when both entries are equal and not empty; otherwise
// tells the user why (an empty entry, or `mismatchMessage`) unless the user cancelled, and returns
// nothing.
std::optional<QString> AskNewPassword(UserDialogs& dialogs, const QString& caption, const QString& prompt,
                                      const QString& mismatchMessage);

}  // namespace scrivora
