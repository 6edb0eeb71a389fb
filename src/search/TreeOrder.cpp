#include "search/TreeOrder.h"

#include "records/RecordTreeItem.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace scrivora {

std::vector<DocumentNode> TreeOrder::nodes() const {
    std::vector<DocumentNode> nodes;
    for (QTreeWidgetItemIterator item(&tree_); *item; ++item) {
        DocumentNode node;
        node.title = (*item)->text(0);
        if (const auto* shown = dynamic_cast<const RecordTreeItem*>(*item)) {
            node.element = shown->element();
            node.isRecord = shown->isRecord();
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

QTreeWidgetItem* TreeOrder::nodeAt(int index) const {
    if (index < 0) return nullptr;
    QTreeWidgetItemIterator item(&tree_);
    for (int at = 0; *item && at < index; ++at) ++item;
    return *item;
}

}  // namespace scrivora
