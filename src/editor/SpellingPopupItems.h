#pragma once

#include <QList>
#include <QObject>
#include <QTextCursor>

class QAction;
class QMenu;

namespace scrivora {

class RecordEditor;
class SpellingSession;
class SpellingUnderlines;
class UserDialogs;

// On a misspelled word the editor's pop-up menu starts with the dictionaries' suggestions (each
// replaces the word as one undo step, and only while the record is editable), "Add to dictionary"
// and "Ignore".
class SpellingPopupItems : public QObject {
    Q_OBJECT

public:
    SpellingPopupItems(RecordEditor& editor, QMenu& popup, SpellingUnderlines& underlines,
                       SpellingSession& session, UserDialogs& dialogs, QObject* parent);

    // Fills the menu's top for a point of the editor's viewport; a point off any misspelled word
    // leaves only the usual items.
    void prepare(const QPoint& position);

private:
    QAction* addItem(QAction* before, const QString& text);
    void replace(const QString& replacement);
    void addToDictionary();
    void clear();

    RecordEditor& editor_;
    QMenu& popup_;
    SpellingUnderlines& underlines_;
    SpellingSession& session_;
    UserDialogs& dialogs_;
    QTextCursor word_;
    QList<QAction*> items_;
};

}  // namespace scrivora
