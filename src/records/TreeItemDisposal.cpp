#include "records/TreeItemDisposal.h"

#include <QTreeWidgetItem>

#include <vector>

namespace scrivora {

void deleteItemTrees(const QList<QTreeWidgetItem*>& items) {
    // Level by level: every item comes after its ancestors, so going backwards an item's children have
    // lost their own children before it lets go of them, and each deletion is of a leaf.
    std::vector<QTreeWidgetItem*> order(items.begin(), items.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        for (int child = 0; child < order[i]->childCount(); ++child) order.push_back(order[i]->child(child));
    for (auto item = order.rbegin(); item != order.rend(); ++item) qDeleteAll((*item)->takeChildren());
    qDeleteAll(items);
}

}  // namespace scrivora
