/*
 * Looks the index up in a fresh TreeOrder of the tree, then selects, scrolls to and focuses that
 * node.
 */
#include "search/SearchResultOpener.h"

#include "records/RecordTree.h"
#include "search/TreeOrder.h"

namespace scrivora {

bool SearchResultOpener::selectNode(int nodeIndex) {
    TreeNode node = TreeOrder(tree_).nodeAt(nodeIndex);
    if (!node) return false;
    tree_.setCurrentItem(node);
    tree_.scrollToItem(node);
    tree_.setFocus();
    return true;
}

}  // namespace scrivora
