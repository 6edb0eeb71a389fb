#pragma once

#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TreeCommandNode.h"

namespace scrivora {

// Moves the selected element, record or container, one place up or down, or one level up or down.
// The element moves through the document's model and its node follows, so that the tree keeps
// mirroring the document; the selection stays on the moved node and the editor keeps showing its record.
class TreeMoveCommands {
public:
    explicit TreeMoveCommands(TreeCommandParts parts) : parts_(parts), tree_(parts.tree) {}

    void mnu_tree_MoveUpClick();
    // The following node moves up instead, so that the selection never leaves its place.
    void mnu_tree_MoveDownClick();
    // From the third level or deeper: the node becomes the first child of its former grandparent.
    void mnu_tree_MoveUpLevelClick();
    // Into the following sibling, as its first child, when that sibling already holds nodes; on the top
    // level as well as below it.
    void mnu_tree_MoveDownLevelClick();

    // Whether each command would move `node`; the tree's menu shows the others disabled.
    bool canMoveUp(TreeNode node) const { return tree_.sibling(node, -1) != nullptr; }
    bool canMoveDown(TreeNode node) const { return tree_.sibling(node, 1) != nullptr; }
    bool canMoveUpLevel(TreeNode node) const;
    bool canMoveDownLevel(TreeNode node) const;
    // The rule every way of moving keeps (see RecordTreeModel::mayMoveInto); null `parent`: the top level.
    bool mayMoveInto(TreeNode node, TreeNode parent) const;

private:
    TreeNode nodeToMove();
    // Puts `node` with its element just before `destination` with its element.
    void moveBefore(TreeNode node, TreeNode destination);

    TreeCommandParts parts_;
    RecordTree& tree_;
};

}  // namespace scrivora
