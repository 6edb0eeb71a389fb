#include "records/TreeMoveCommands.h"

#include "model/DocumentModel.h"
#include "records/RecordTree.h"
#include "records/RecordTreeItem.h"
#include "records/TreeCommandNode.h"

namespace scrivora {

void TreeMoveCommands::mnu_tree_MoveUpClick() {
    RecordTreeItem* node = nodeToMove();
    if (node && canMoveUp(node)) moveBefore(node, tree_.sibling(node, -1));
}

void TreeMoveCommands::mnu_tree_MoveDownClick() {
    RecordTreeItem* node = nodeToMove();
    if (node && canMoveDown(node)) moveBefore(tree_.sibling(node, 1), node);
}

void TreeMoveCommands::mnu_tree_MoveUpLevelClick() {
    RecordTreeItem* node = nodeToMove();
    if (node && canMoveUpLevel(node))
        moveBefore(node, static_cast<RecordTreeItem*>(node->parent()->parent()->child(0)));
}

void TreeMoveCommands::mnu_tree_MoveDownLevelClick() {
    RecordTreeItem* node = nodeToMove();
    if (node && canMoveDownLevel(node))
        moveBefore(node, static_cast<RecordTreeItem*>(tree_.sibling(node, 1)->child(0)));
}

bool TreeMoveCommands::canMoveUpLevel(RecordTreeItem* node) {
    return node->parent() && mayMoveInto(node, node->parent()->parent());
}

bool TreeMoveCommands::canMoveDownLevel(RecordTreeItem* node) const {
    const RecordTreeItem* next = tree_.sibling(node, 1);
    return next && mayMoveInto(node, next);
}

bool TreeMoveCommands::mayMoveInto(const QTreeWidgetItem* node, const QTreeWidgetItem* parent) {
    if (!parent) return !node->parent();
    for (const QTreeWidgetItem* above = parent; above; above = above->parent())
        if (above == node) return false;
    return parent->childCount() > 0;
}

RecordTreeItem* TreeMoveCommands::nodeToMove() {
    return linkedTreeCommandNode(parts_, QStringLiteral("string0020"));
}

// The destination's element, not the moving element's neighbour in the document, fixes the place:
// comments or untitled elements between them would otherwise part the document from the tree.
void TreeMoveCommands::moveBefore(RecordTreeItem* node, RecordTreeItem* destination) {
    parts_.model.moveBefore(node->element(), destination->element());
}

}  // namespace scrivora
