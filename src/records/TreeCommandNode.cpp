#include "records/TreeCommandNode.h"

#include "dialogs/UserDialogs.h"
#include "localization/Messages.h"
#include "model/DocumentModel.h"
#include "records/RecordTree.h"
#include "records/RecordTreeItem.h"

namespace scrivora {

RecordTreeItem* treeCommandNode(const TreeCommandParts& parts) {
    if (!parts.model.xml().isActive()) return nullptr;
    return parts.tree.selectedNode();
}

RecordTreeItem* linkedTreeCommandNode(const TreeCommandParts& parts, const QString& missingLinkId) {
    RecordTreeItem* node = treeCommandNode(parts);
    if (!node || node->element()) return node;
    parts.dialogs.showMessage(MessageKind::Plain, Messages::text(missingLinkId));
    return nullptr;
}

}  // namespace scrivora
