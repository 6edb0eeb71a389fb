#pragma once

#include "document/NodeList.h"
#include "records/TreeNode.h"

#include <functional>
#include <vector>

namespace scrivora {

class RecordTree;

// The record tree's nodes in its own top-down order (a node, its children, then its next sibling), by
// which search results are both counted and opened. A node renamed to an empty title is one of them,
// although a document read afresh would show no node for its element.
class TreeOrder {
public:
    explicit TreeOrder(RecordTree& tree) : tree_(tree) {}

    // Every node as the search reads it: its title as the tree shows it and the element it carries.
    std::vector<DocumentNode> nodes() const;
    // The node at `index`, or nothing when the tree has no such node.
    TreeNode nodeAt(int index) const;

private:
    // Visits the nodes in order until `visit` says to stop.
    void forEachNode(const std::function<bool(const QModelIndex&)>& visit) const;

    RecordTree& tree_;
};

}  // namespace scrivora
