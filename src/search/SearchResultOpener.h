#pragma once

namespace scrivora {

class RecordTree;

// Takes the tree to a search result, found by its index in the tree's top-down order.
class SearchResultOpener {
public:
    explicit SearchResultOpener(RecordTree& tree) : tree_(tree) {}

    // Selects the node (the tree stores the record being left), opens the folders above it and gives
    // the tree the focus. False, with nothing changed, when no node has that index any more.
    bool selectNode(int nodeIndex);

private:
    RecordTree& tree_;
};

}  // namespace scrivora
