#include "records/TreeHistoryCommands.h"

#include "model/NodeFace.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "window/DocumentState.h"

#include <QUndoStack>

namespace scrivora {

void TreeHistoryCommands::undo() {
    run(&QUndoStack::canUndo, &QUndoStack::undo);
}

void TreeHistoryCommands::redo() {
    run(&QUndoStack::canRedo, &QUndoStack::redo);
}

void TreeHistoryCommands::run(bool (QUndoStack::*possible)() const, void (QUndoStack::*step)()) {
    QUndoStack& steps = document_.model.undoStack();
    if (!document_.isOpen() || !(steps.*possible)()) return;
    if (!switcher_.CommitCurrentRecord(true)) return;
    const QByteArray shownBefore = shownRecordFace();
    (steps.*step)();
    showAfterStep(shownBefore);
}

// The highlighted node and the shown record are the same after every step: where the step moved the
// selection (a deleted node brought back, a new one taken away) or found it on a node whose record was
// not shown, the selected record is shown, as a click would show it; a step that changed the shown
// record's text or tags shows them anew. A step that took the shown record away has already emptied
// the editor.
void TreeHistoryCommands::showAfterStep(const QByteArray& shownBefore) {
    TreeNode selected = tree_.selectedNode();
    if (selected && selected != document_.currentNode) {
        switcher_.ShowSelectedRecord();
        return;
    }
    if (document_.currentNode && shownRecordFace() != shownBefore) switcher_.showRecord(document_.currentNode);
}

// What the editor and the tag panel show of the record: everything but its title.
QByteArray TreeHistoryCommands::shownRecordFace() const {
    if (!document_.currentNode || !document_.currentNode->element()) return {};
    const NodeFace face = NodeFace::of(document_.currentNode->element());
    QByteArray shown = face.text.value_or(QByteArray());
    for (const auto& [name, value] : face.attributes)
        if (name != "title") shown += '\0' + name + '=' + value;
    return shown;
}

}  // namespace scrivora
