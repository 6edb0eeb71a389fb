#include "merge/SiblingOrder.h"

#include <algorithm>

namespace scrivora {

std::vector<bool> longestIncreasing(const std::vector<int>& sequence) {
    // Patience sorting: tails[k] is the index of the smallest last value of an increasing run of length
    // k + 1; each entry remembers the entry before it in its run.
    std::vector<int> tails;
    std::vector<int> previous(sequence.size(), -1);
    for (int i = 0; i < static_cast<int>(sequence.size()); ++i) {
        const auto place =
            std::lower_bound(tails.begin(), tails.end(), sequence[size_t(i)],
                             [&sequence](int index, int value) { return sequence[size_t(index)] < value; });
        if (place != tails.begin()) previous[size_t(i)] = *(place - 1);
        if (place == tails.end())
            tails.push_back(i);
        else
            *place = i;
    }
    std::vector<bool> kept(sequence.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)]) kept[size_t(i)] = true;
    return kept;
}

}  // namespace scrivora
