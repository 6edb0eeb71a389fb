#include "records/TreeMoveCommands.h"

#include "app/TMainForm.h"
#include "records/RecordTree.h"
#include "records/RecordTreeItem.h"
#include "records/TreeCommandNode.h"

namespace scrivora {

TreeMoveCommands::TreeMoveCommands(TMainForm& form) : form_(form), tree_(*form.widgets().TreeView1) {}

void TreeMoveCommands::mnu_tree_MoveUpClick() {
    RecordTreeItem* node = nodeToMove();
    if (!node) return;
    if (RecordTreeItem* previous = tree_.sibling(node, -1)) moveBefore(node, previous);
}

void TreeMoveCommands::mnu_tree_MoveDownClick() {
    RecordTreeItem* node = nodeToMove();
    if (!node) return;
    if (RecordTreeItem* next = tree_.sibling(node, 1)) moveBefore(next, node);
}

void TreeMoveCommands::mnu_tree_MoveUpLevelClick() {
    RecordTreeItem* node = nodeToMove();
    if (!node || !node->parent()) return;
    if (QTreeWidgetItem* grandparent = node->parent()->parent())
        moveBefore(node, static_cast<RecordTreeItem*>(grandparent->child(0)));
}

void TreeMoveCommands::mnu_tree_MoveDownLevelClick() {
    RecordTreeItem* node = nodeToMove();
    if (!node) return;
    RecordTreeItem* next = tree_.sibling(node, 1);
    if (next && next->childCount() > 0) moveBefore(node, static_cast<RecordTreeItem*>(next->child(0)));
}

RecordTreeItem* TreeMoveCommands::nodeToMove() {
    return linkedTreeCommandNode(form_, QStringLiteral("string0020"));
}

// The destination's element, not the moving element's neighbour in the document, fixes the place:
// comments or untitled elements between them would otherwise part the document from the tree.
void TreeMoveCommands::moveBefore(RecordTreeItem* node, RecordTreeItem* destination) {
    const pugi::xml_node target = destination->element();
    if (!target.parent().insert_move_before(node->element(), target)) return;
    tree_.moveNodeBefore(node, destination);
}

}  // namespace scrivora
