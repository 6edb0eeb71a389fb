#include "records/RecordLinkJump.h"

#include "dialogs/UserDialogs.h"
#include "document/RecordLink.h"
#include "document/XmlDocument.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"

namespace scrivora {

void RecordLinkJump::follow(const QString& uid) {
    if (!document_.isActive()) return;
    const pugi::xml_node target = RecordLink::findElement(document_.documentElement(), uid);
    TreeNode node = target ? tree_.nodeOf(target) : nullptr;
    if (!node) {
        dialogs_.showMessage(MessageKind::Warning, Messages::text(QStringLiteral("sRecordLinkMissing")));
        return;
    }
    tree_.setCurrentItem(node);
    // The record being left could not be stored: the editor keeps it, and the target is not shown.
    if (tree_.currentItem() != node) return;
    tree_.scrollToItem(node);
    showSelected_();
}

}  // namespace scrivora
