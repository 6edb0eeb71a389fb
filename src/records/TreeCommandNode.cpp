#include "records/TreeCommandNode.h"

#include "app/TMainForm.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"
#include "records/RecordTreeItem.h"

namespace scrivora {

RecordTreeItem* treeCommandNode(const TMainForm& form) {
    if (!form.document().isOpen()) return nullptr;
    return form.widgets().TreeView1->selectedNode();
}

RecordTreeItem* linkedTreeCommandNode(TMainForm& form, const QString& missingLinkId) {
    RecordTreeItem* node = treeCommandNode(form);
    if (!node || node->element()) return node;
    form.dialogs().showMessage(MessageKind::Plain, Messages::text(missingLinkId));
    return nullptr;
}

}  // namespace scrivora
