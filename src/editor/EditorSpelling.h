#pragma once

#include "spelling/SpellingSession.h"

#include <QObject>

class QAction;
class QMenu;

namespace scrivora {

class RecordEditor;
class SpellingUnderlines;
class UserDialogs;

// Spell checking of the record editor, put together: the session, the underlines, the pop-up items
// and the menu commands.
class EditorSpelling : public QObject {
    Q_OBJECT

public:
    struct Menus {
        QMenu& popup;
        QAction& toggle;
        QMenu& dictionaries;
    };

    // `interfaceLanguage` is the language file's name ("english"); empty: the built-in Russian texts.
    EditorSpelling(RecordEditor& editor, const Menus& menus, UserDialogs& dialogs, const QString& interfaceLanguage,
                   const SpellingSession::Places& places = {});

    SpellingSession& session() { return session_; }
    SpellingUnderlines& underlines() { return *underlines_; }

    // "ru_RU" for "russian": the locale of a language named in English, or empty.
    static QString localeOfLanguage(const QString& languageName);

private:
    SpellingSession session_;
    SpellingUnderlines* underlines_;
};

}  // namespace scrivora
