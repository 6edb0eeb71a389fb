#pragma once

#include <QLocale>
#include <QString>

namespace scrivora {

// The English name of the system's language in lower case, such as "russian" or "english": the name a
// language file is looked for by.
QString systemLanguageName();

// Lower-cases the letters A to Z only, so that a name keeps every other character as it came.
QString asciiLowerCase(const QString& text);

// The language whose English name is `name`, compared as language files are named; AnyLanguage for
// none.
QLocale::Language languageNamed(const QString& name);

}  // namespace scrivora
