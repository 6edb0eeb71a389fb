#pragma once

#include <QString>

namespace scrivora {

// Qt's own texts (file, colour, font and print dialogs, the standard buttons) in the interface
// language: installs the "qtbase" translation of `language`, an English language name such as
// "russian" or "english", in place of the one installed before. English needs none. Returns false
// when no translation of that language is installed.
bool installQtTranslation(const QString& language = QStringLiteral("russian"));

}  // namespace scrivora
