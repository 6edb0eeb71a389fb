#pragma once

#include <QList>
#include <QObject>
#include <QTextCursor>

#include <optional>

class QAction;
class QMenu;
class QThread;

namespace scrivora {

class RecordEditor;
class SpellingSession;
class SpellingUnderlines;
class UserDialogs;

// On a misspelled word the editor's pop-up menu starts with the dictionaries' suggestions (each
// replaces the word as one undo step, and only while the record is editable), "Add to dictionary"
// and "Ignore". The dictionaries take a while over a word (nearly half a second for a common one with
// two of them), so the suggestions are looked for on a thread of their own: the menu opens at once
// with a line that says so, and the suggestions take that line's place when found. One search runs at
// a time: right-clicks coming faster than the dictionaries answer leave only the latest word waiting.
class SpellingPopupItems : public QObject {
    Q_OBJECT

public:
    SpellingPopupItems(RecordEditor& editor, QMenu& popup, SpellingUnderlines& underlines,
                       SpellingSession& session, UserDialogs& dialogs, QObject* parent);
    ~SpellingPopupItems() override;

    // Fills the menu's top for a point of the editor's viewport; a point off any misspelled word
    // leaves only the usual items.
    void prepare(const QPoint& position);

signals:
    void searchStarted(const QString& word);
    // The suggestions are shown, or dropped when another menu was prepared meanwhile.
    void searchFinished();

private:
    // The word of the menu last prepared, and the line its suggestions are to replace.
    struct Wanted {
        QString word;
        QAction* waiting;
    };

    QAction* addItem(QAction* before, const QString& text);
    void lookForSuggestions(QAction* before);
    void startSearch();
    void showSuggestions(const QStringList& suggestions, QAction* waiting);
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
    // Counts the menus prepared: suggestions found for an earlier one are dropped.
    int request_ = 0;
    QThread* search_ = nullptr;
    std::optional<Wanted> wanted_;  // waits for the running search
};

}  // namespace scrivora
