/*
 * Carries out the four move commands of the tree's menu. Each takes the node the tree's commands
 * act on and asks its can-method whether the move is possible. It then turns the move into one
 * moveBefore on the document's model, which places the moving element before the first node of its
 * new place. Moving down is done as the following sibling moving before the node. One level up
 * puts the node before its grandparent's first child, and one level down before the following
 * sibling's first child.
 */
#include "records/TreeMoveCommands.h"

#include "model/DocumentModel.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TreeCommandNode.h"

namespace scrivora {

void TreeMoveCommands::mnu_tree_MoveUpClick() {
    TreeNode node = nodeToMove();
    if (node && canMoveUp(node)) moveBefore(node, tree_.sibling(node, -1));
}

void TreeMoveCommands::mnu_tree_MoveDownClick() {
    TreeNode node = nodeToMove();
    if (node && canMoveDown(node)) moveBefore(tree_.sibling(node, 1), node);
}

void TreeMoveCommands::mnu_tree_MoveUpLevelClick() {
    TreeNode node = nodeToMove();
    if (node && canMoveUpLevel(node))
        moveBefore(node, node->parent()->parent()->child(0));
}

void TreeMoveCommands::mnu_tree_MoveDownLevelClick() {
    TreeNode node = nodeToMove();
    if (node && canMoveDownLevel(node))
        moveBefore(node, tree_.sibling(node, 1)->child(0));
}

bool TreeMoveCommands::canMoveUpLevel(TreeNode node) const {
    return node->parent() && mayMoveInto(node, node->parent()->parent());
}

bool TreeMoveCommands::canMoveDownLevel(TreeNode node) const {
    TreeNode next = tree_.sibling(node, 1);
    return next && mayMoveInto(node, next);
}

// The question goes to the tree's row model by model index; a null parent gives an invalid index,
// which stands for the top level there.
bool TreeMoveCommands::mayMoveInto(TreeNode node, TreeNode parent) const {
    return tree_.rows().mayMoveInto(node.index(), parent.index());
}

TreeNode TreeMoveCommands::nodeToMove() {
    return treeCommandNode(parts_);
}

// The destination's element, not the moving element's neighbour in the document, fixes the place:
// comments or untitled elements between them would otherwise part the document from the tree.
void TreeMoveCommands::moveBefore(TreeNode node, TreeNode destination) {
    parts_.model.moveBefore(node->element(), destination->element());
}

}  // namespace scrivora
