#pragma once

#include <QObject>
#include <QString>

class QAction;
class QToolButton;
class QUndoStack;
class QWidget;

namespace scrivora {

struct MainFormWidgets;

// Undo and redo of the Edit menu, the tool bar and their keys act where the user works: on the
// document's steps while the tree has the focus, on the editor's text otherwise. While the tree has
// it, the menu items and button hints name the step they would take back or make again, and are
// disabled when there is none; elsewhere they are the editor's, as they always were. Opening a menu
// takes the focus nowhere: the menus act where the user was.
class UndoFollowsFocus : public QObject {
    Q_OBJECT

public:
    UndoFollowsFocus(const MainFormWidgets& widgets, QUndoStack& steps, QObject* parent);

    bool treeHasFocus() const { return onTree_; }

private:
    struct Command {
        QAction* item;
        QToolButton* button;
        QString editorCaption;
        QString editorHint;
    };

    void focusMoved(QWidget* now);
    void showCaptions();
    void showTreeCaption(Command& command, const QString& formatId, const QString& stepName, bool possible);
    static void showEditorCaption(const Command& command);

    const MainFormWidgets& widgets_;
    QUndoStack& steps_;
    Command undo_;
    Command redo_;
    bool onTree_ = false;
};

}  // namespace scrivora
