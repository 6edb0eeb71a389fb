#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace scrivora {

// A document's elements in document order, for matching and merging. Every element is a node, titled or
// not, so that a merged document keeps the elements no reader sees. A node's subtree is the range of
// indexes from the node to its `end`, which lets deep documents be walked without recursion.
class MergeTree {
public:
    struct Node {
        pugi::xml_node element;
        std::string_view title;
        int parent = -1;
        int end = 0;         // one past the last node of the subtree
        bool sharesTitle = false;  // a sibling, earlier or later, carries the same title
    };

    // No document: the missing base of a two-way merge.
    MergeTree() = default;
    explicit MergeTree(pugi::xml_node documentElement);

    int size() const { return static_cast<int>(nodes_.size()); }
    bool empty() const { return nodes_.empty(); }
    const Node& operator[](int index) const { return nodes_[static_cast<size_t>(index)]; }

    // -1 when there is none.
    int firstChild(int index) const { return index + 1 < (*this)[index].end ? index + 1 : -1; }
    int nextSibling(int index) const;
    std::vector<int> children(int index) const;

    // What the node holds besides its title, its children's titles and theirs, recursively, as one hash:
    // equal for a node that was only renamed or moved. Computed when first asked for.
    std::uint64_t shape(int index) const;

private:
    void markSharedTitles();
    std::uint64_t computeShape(int index) const;

    std::vector<Node> nodes_;
    mutable std::vector<std::uint64_t> shapes_;
    mutable std::vector<bool> shapeKnown_;
};

}  // namespace scrivora
