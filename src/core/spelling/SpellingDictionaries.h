#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace scrivora {

// The Hunspell dictionaries installed on the machine, known by their names ("en_US", "ru_RU").
class SpellingDictionaries {
public:
    struct Installed {
        QString name;
        QString affFile;
    };

    // The folders looked in, the user's own first: $XDG_DATA_HOME/hunspell, then hunspell and myspell
    // below every $XDG_DATA_DIRS folder (/usr/share/hunspell, /usr/share/myspell, ...).
    static QStringList defaultFolders();
    // Each name once, from the first folder that has it, sorted by name.
    static QList<Installed> installed(const QStringList& folders = defaultFolders());

    // The dictionary `name` as a person names it: its language in that language ("Русский",
    // "American English"), with the country's code when another of `installedNames` would read the
    // same ("Deutsch (DE)", "Deutsch (LU)"); a name that is no locale stays as it is.
    static QString languageName(const QString& name, const QStringList& installedNames);

    // The installed dictionary for words of `script`, chosen as for a locale: English for the Latin
    // letters, Russian for the Cyrillic, ...; empty when none fits or the script has no usual language.
    static QString forScript(const QStringList& installedNames, QChar::Script script);

    // The dictionaries checked while the user has chosen none: those of the interface language and of
    // the system locale, and English. Each language takes the installed name that fits best: the
    // locale's own ("ru_RU"), else the first of its language ("ru_UA").
    static QStringList defaultChoice(const QStringList& installedNames, const QString& interfaceLocale,
                                     const QString& systemLocale);
};

}  // namespace scrivora
