#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scrivora {

// What nodes are matched by: a title and a number (the place among equally titled siblings, or the
// shape of the node).
struct TitleKey {
    std::string_view title;
    std::uint64_t number;

    bool operator==(const TitleKey&) const = default;
};

struct TitleKeyHash {
    size_t operator()(const TitleKey& key) const;
};

// Nodes waiting to be matched, by key, each key's nodes in document order.
class MatchCandidates {
public:
    void add(const TitleKey& key, int node) { lists_[key].nodes.push_back(node); }
    bool empty() const { return lists_.empty(); }

    // The first node under `key` that `isFree` still accepts, or -1.
    template <typename IsFree>
    int take(const TitleKey& key, IsFree isFree) {
        const auto found = lists_.find(key);
        if (found == lists_.end()) return -1;
        List& list = found->second;
        while (list.next < list.nodes.size() && !isFree(list.nodes[list.next])) ++list.next;
        return list.next < list.nodes.size() ? list.nodes[list.next++] : -1;
    }

private:
    struct List {
        std::vector<int> nodes;
        size_t next = 0;  // the ones before were taken
    };
    std::unordered_map<TitleKey, List, TitleKeyHash> lists_;
};

}  // namespace scrivora
