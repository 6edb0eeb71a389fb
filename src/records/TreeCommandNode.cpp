/*
 * Gives the tree commands their target: null without an active document, otherwise the node the
 * tree has selected.
 */
#include "records/TreeCommandNode.h"

#include "model/DocumentModel.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"

namespace scrivora {

TreeNode treeCommandNode(const TreeCommandParts& parts) {
    if (!parts.model.xml().isActive()) return nullptr;
    return parts.tree.selectedNode();
}

}  // namespace scrivora
