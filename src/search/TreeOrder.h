#pragma once

#include "document/NodeList.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace scrivora {

// The record tree's nodes in its own top-down order (a node, its children, then its next sibling), by
// which search results are both counted and opened. A node renamed to an empty title is one of them,
// although a document read afresh would show no node for its element.
class TreeOrder {
public:
    explicit TreeOrder(QTreeWidget& tree) : tree_(tree) {}

    // Every node as the search reads it: its title as the tree shows it and the element it carries.
    std::vector<DocumentNode> nodes() const;
    // The node at `index`, or nothing when the tree has no such node.
    QTreeWidgetItem* nodeAt(int index) const;

private:
    QTreeWidget& tree_;
};

}  // namespace scrivora
