#pragma once

#include "merge/MergeTree.h"

#include <vector>

namespace scrivora {

// Which node of one tree each node of another is. Nodes match by their path of titles from the document
// element; equally titled siblings by their content, then by their place where as many are left on
// both sides (see SameTitled). Beyond that, a node that only changed its title (same parent) or only
// its place (same title) is found by its shape: everything else in it, children included, is unchanged.
struct TreeMatch {
    std::vector<int> forward;   // for each node of `from`, its node in `to`, or -1
    std::vector<int> backward;  // for each node of `to`, its node in `from`, or -1
    // Unmatched nodes among equally titled siblings that could not be told apart: each may be the
    // other version of one on the other side.
    std::vector<bool> fromInDoubt;
    std::vector<bool> toInDoubt;
};

TreeMatch matchTrees(const MergeTree& from, const MergeTree& to);

}  // namespace scrivora
