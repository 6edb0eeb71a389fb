/*
 * Switches the Undo and Redo menu items and tool buttons between the editor's captions and the
 * document's undo stack as the focus enters or leaves the tree. On entering the tree, each Command
 * saves the editor's current caption and hint, and showCaptions writes the stack's step names over
 * them. On leaving, the saved ones are put back. Any change of the stack's index or clean state
 * refreshes them.
 */
#include "records/UndoFollowsFocus.h"

#include "localization/Messages.h"
#include "records/RecordTree.h"
#include "window/MainFormWidgets.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QUndoStack>

namespace scrivora {

UndoFollowsFocus::UndoFollowsFocus(const MainFormWidgets& widgets, QUndoStack& steps, QObject* parent)
    : QObject(parent),
      widgets_(widgets),
      steps_(steps),
      undo_{widgets.mnu_Undo, widgets.UndoButton, {}, {}},
      redo_{widgets.mnu_Redo, widgets.RedoButton, {}, {}} {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    connect(&steps_, &QUndoStack::indexChanged, this, &UndoFollowsFocus::showCaptions);
    connect(&steps_, &QUndoStack::cleanChanged, this, &UndoFollowsFocus::showCaptions);
}

// A menu bar entered from the keyboard takes the focus for a moment; leaving the window takes it
// away altogether. Neither changes where the user works.
void UndoFollowsFocus::focusMoved(QWidget* now) {
    if (!now || qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now)) return;
    const bool onTree = now == widgets_.TreeView1;
    // Focus moving within the same side changes nothing. Only crossing between the tree and
    // elsewhere does, so the editor's captions are saved once on each entry into the tree.
    if (onTree == onTree_) return;
    if (onTree) {
        for (Command* command : {&undo_, &redo_}) {
            command->editorCaption = command->item->text();
            command->editorHint = command->button->toolTip();
        }
    }
    onTree_ = onTree;
    showCaptions();
}

void UndoFollowsFocus::showCaptions() {
    if (!onTree_) {
        showEditorCaption(undo_);
        showEditorCaption(redo_);
        return;
    }
    showTreeCaption(undo_, QStringLiteral("sUndoStep"), steps_.undoText(), steps_.canUndo());
    showTreeCaption(redo_, QStringLiteral("sRedoStep"), steps_.redoText(), steps_.canRedo());
}

void UndoFollowsFocus::showTreeCaption(Command& command, const QString& formatId, const QString& stepName,
                                       bool possible) {
    const QString caption =
        possible ? Messages::text(formatId).arg(Messages::text(stepName)) : command.editorCaption;
    command.item->setText(caption);
    command.item->setEnabled(possible);
    command.button->setToolTip(possible ? caption : command.editorHint);
    command.button->setEnabled(possible);
}

void UndoFollowsFocus::showEditorCaption(const Command& command) {
    // Null until the tree has first had the focus: until then the editor's captions were never
    // replaced, so there is nothing to put back.
    if (command.editorCaption.isNull()) return;
    command.item->setText(command.editorCaption);
    command.item->setEnabled(true);
    command.button->setToolTip(command.editorHint);
    command.button->setEnabled(true);
}

}  // namespace scrivora
