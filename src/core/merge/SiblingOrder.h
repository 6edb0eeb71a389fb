#pragma once

#include <vector>

namespace scrivora {

// Which entries of `sequence` form its longest increasing run (not necessarily adjacent). Given the old
// places of siblings in their new order, the others are the ones that moved among them.
std::vector<bool> longestIncreasing(const std::vector<int>& sequence);

}  // namespace scrivora
