#include "records/TreeCommandNode.h"

#include "dialogs/UserDialogs.h"
#include "localization/Messages.h"
#include "model/DocumentModel.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"

namespace scrivora {

TreeNode treeCommandNode(const TreeCommandParts& parts) {
    if (!parts.model.xml().isActive()) return nullptr;
    return parts.tree.selectedNode();
}

TreeNode linkedTreeCommandNode(const TreeCommandParts& parts, const QString& missingLinkId) {
    TreeNode node = treeCommandNode(parts);
    if (!node || node->element()) return node;
    parts.dialogs.showMessage(MessageKind::Plain, Messages::text(missingLinkId));
    return nullptr;
}

}  // namespace scrivora
