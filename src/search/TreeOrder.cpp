/*
 * Lists the record tree's rows in pre-order by using an explicit stack. nodes() collects every
 * row. nodeAt() stops the same walk at a given position, so both use one numbering.
 */
#include "search/TreeOrder.h"

#include "records/RecordTree.h"

namespace scrivora {

void TreeOrder::forEachNode(const std::function<bool(const QModelIndex&)>& visit) const {
    const RecordTreeModel& rows = tree_.rows();
    std::vector<QModelIndex> pending;
    // Rows are pushed last first, so row 0 is popped and visited first.
    for (int row = rows.rowCount() - 1; row >= 0; --row) pending.push_back(rows.index(row, 0));
    while (!pending.empty()) {
        const QModelIndex node = pending.back();
        pending.pop_back();
        if (!visit(node)) return;
        for (int row = rows.rowCount(node) - 1; row >= 0; --row) pending.push_back(rows.index(row, 0, node));
    }
}

std::vector<DocumentNode> TreeOrder::nodes() const {
    std::vector<DocumentNode> nodes;
    forEachNode([&nodes](const QModelIndex& index) {
        DocumentNode node;
        node.title = index.data().toString();
        node.element = RecordTreeModel::elementOf(index);
        node.isRecord = isRecordElement(node.element);
        nodes.push_back(std::move(node));
        return true;
    });
    return nodes;
}

TreeNode TreeOrder::nodeAt(int index) const {
    if (index < 0) return {};
    pugi::xml_node found;
    int at = 0;
    forEachNode([&](const QModelIndex& node) {
        // Rows before `index` are skipped. For index 2, rows 0 and 1 are passed over and the third
        // is taken.
        if (at++ < index) return true;
        found = RecordTreeModel::elementOf(node);
        return false;
    });
    // Past the last row, `found` stays an empty xml_node.
    return tree_.nodeOf(found);
}

}  // namespace scrivora
