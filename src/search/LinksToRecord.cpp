/*
 * Finds the records that link to a node, by the node's uid, among all nodes in tree order. It
 * hands the hits to the search window, with the node's title in the caption.
 */
#include "search/LinksToRecord.h"

#include "dialogs/UserDialogs.h"
#include "document/RecordLink.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"
#include "search/LinkingRecords.h"
#include "search/TSearchForm.h"
#include "search/TreeOrder.h"

namespace scrivora {

void LinksToRecord::show(TreeNode node) {
    if (!node || !node->element()) return;
    const QString uid = RecordLink::uidOf(node->element());
    const std::vector<DocumentNode> nodes = TreeOrder(tree_).nodes();
    // A record without a uid counts as having no links, and no search is made.
    const std::vector<int> found = uid.isEmpty() ? std::vector<int>() : LinkingRecords(uid).find(nodes);
    if (found.empty()) {
        dialogs_.showMessage(MessageKind::Information, Messages::text(QStringLiteral("sNoLinksToRecord")));
        return;
    }
    const QString title = QString::fromUtf8(node->element().attribute("title").value());
    searchForm_.showFoundNodes(nodes, found, Messages::text(QStringLiteral("sLinksToRecordCaption")).arg(title));
}

}  // namespace scrivora
