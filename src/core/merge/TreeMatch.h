#pragma once

#include "merge/MergeTree.h"

#include <vector>

namespace scrivora {

// Which node of one tree each node of another is. Nodes match by their path of titles from the document
// element, with the position among equally titled siblings for duplicates. Beyond that, a node that only
// changed its title (same parent) or only its place (same title) is found by its shape: everything else
// in it, children included, is unchanged.
struct TreeMatch {
    std::vector<int> forward;   // for each node of `from`, its node in `to`, or -1
    std::vector<int> backward;  // for each node of `to`, its node in `from`, or -1
};

TreeMatch matchTrees(const MergeTree& from, const MergeTree& to);

}  // namespace scrivora
