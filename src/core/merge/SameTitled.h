#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace scrivora {

// Which of a group of equally titled siblings in one version is which in another, given each node's
// shape (MergeTree::shape). A node whose content is unchanged is found by it, wherever it stands;
// the rest pair in order only where as many are left on both sides. Otherwise nothing tells which
// became which (one side deleted one and edited another, say), and the rest stay unpaired: a guess by
// place would hand one node's edits to another.
class SameTitled {
public:
    SameTitled(const std::vector<std::uint64_t>& fromShapes, const std::vector<std::uint64_t>& toShapes);

    // Positions in the two lists.
    const std::vector<std::pair<size_t, size_t>>& pairs() const { return pairs_; }
    // Some nodes stayed unpaired on both sides: any of them may be another's version.
    bool inDoubt() const { return inDoubt_; }

private:
    std::vector<std::pair<size_t, size_t>> pairs_;
    bool inDoubt_ = false;
};

}  // namespace scrivora
