/*
 * Builds the spelling session from the interface language's locale and the system locale, then
 * creates the underlines, pop-up items and menu commands that share it.
 */
#include "editor/EditorSpelling.h"

#include "editor/RecordEditor.h"
#include "editor/SpellingMenuCommands.h"
#include "editor/SpellingPopupItems.h"
#include "editor/SpellingUnderlines.h"

#include <QLocale>

namespace scrivora {

// An empty interface language falls back to "russian", so the session is given "ru_RU"; the editor
// is the QObject parent.
EditorSpelling::EditorSpelling(RecordEditor& editor, const Menus& menus, UserDialogs& dialogs,
                               const QString& interfaceLanguage, const SpellingSession::Places& places)
    : QObject(&editor),
      session_(places, localeOfLanguage(interfaceLanguage.isEmpty() ? QStringLiteral("russian") : interfaceLanguage),
               QLocale::system().name()),
      underlines_(new SpellingUnderlines(editor, session_)) {
    new SpellingPopupItems(editor, menus.popup, *underlines_, session_, dialogs, this);
    new SpellingMenuCommands(menus.toggle, menus.dictionaries, session_, this);
}

QString EditorSpelling::localeOfLanguage(const QString& languageName) {
    // Compares each language's English name without regard to case; the first match gives its
    // default locale name, e.g. "English" gives "en_US", and no match gives an empty text.
    for (int language = QLocale::AnyLanguage + 1; language <= QLocale::LastLanguage; ++language) {
        const auto known = static_cast<QLocale::Language>(language);
        if (QLocale::languageToString(known).compare(languageName, Qt::CaseInsensitive) == 0)
            return QLocale(known).name();
    }
    return {};
}

}  // namespace scrivora
