#include "merge/TreeMatch.h"

#include "merge/MatchCandidates.h"

#include <utility>

namespace scrivora {

namespace {

class TreeMatcher {
public:
    TreeMatcher(const MergeTree& from, const MergeTree& to) : from_(from), to_(to) {
        match_.forward.assign(size_t(from.size()), -1);
        match_.backward.assign(size_t(to.size()), -1);
    }

    TreeMatch run() {
        if (from_.empty() || to_.empty()) return std::move(match_);
        pair(0, 0);
        drain();
        matchMoves();
        return std::move(match_);
    }

private:
    bool fromFree(int node) const { return match_.forward[size_t(node)] < 0; }
    bool toFree(int node) const { return match_.backward[size_t(node)] < 0; }

    void pair(int fromNode, int toNode) {
        match_.forward[size_t(fromNode)] = toNode;
        match_.backward[size_t(toNode)] = fromNode;
        pending_.emplace_back(fromNode, toNode);
    }

    void drain() {
        while (!pending_.empty()) {
            const auto [fromNode, toNode] = pending_.back();
            pending_.pop_back();
            matchChildren(from_.children(fromNode), to_.children(toNode));
        }
    }

    static TitleKey pathKey(const MergeTree& tree, int node) {
        return {tree[node].title, std::uint64_t(tree[node].occurrence)};
    }

    void matchChildren(const std::vector<int>& fromKids, const std::vector<int>& toKids) {
        // Most siblings stand where they stood: a pass by position spares the table.
        for (size_t i = 0; i < fromKids.size() && i < toKids.size(); ++i)
            if (pathKey(from_, fromKids[i]) == pathKey(to_, toKids[i])) pair(fromKids[i], toKids[i]);
        matchBy(fromKids, toKids, [](const MergeTree& tree, int node) { return pathKey(tree, node); });
        matchBy(fromKids, toKids, [](const MergeTree& tree, int node) {
            return TitleKey{{}, tree.shape(node)};
        });
    }

    // Pairs the unmatched nodes of `fromKids` with unmatched ones of `toKids` that have the same key.
    template <typename KeyOf>
    void matchBy(const std::vector<int>& fromKids, const std::vector<int>& toKids, KeyOf keyOf) {
        MatchCandidates candidates;
        for (const int node : toKids)
            if (toFree(node)) candidates.add(keyOf(to_, node), node);
        if (candidates.empty()) return;
        for (const int node : fromKids)
            if (fromFree(node)) take(candidates, keyOf(from_, node), node);
    }

    void take(MatchCandidates& candidates, const TitleKey& key, int fromNode) {
        const int toNode = candidates.take(key, [this](int node) { return toFree(node); });
        if (toNode >= 0) pair(fromNode, toNode);
    }

    // A node that stands under another parent now, with its title and shape unchanged.
    void matchMoves() {
        MatchCandidates candidates;
        for (int node = 0; node < to_.size(); ++node)
            if (toFree(node)) candidates.add(TitleKey{to_[node].title, to_.shape(node)}, node);
        if (candidates.empty()) return;
        for (int node = 0; node < from_.size(); ++node) {
            if (!fromFree(node)) continue;
            take(candidates, TitleKey{from_[node].title, from_.shape(node)}, node);
            drain();
        }
    }

    const MergeTree& from_;
    const MergeTree& to_;
    TreeMatch match_;
    std::vector<std::pair<int, int>> pending_;
};

}  // namespace

TreeMatch matchTrees(const MergeTree& from, const MergeTree& to) {
    return TreeMatcher(from, to).run();
}

}  // namespace scrivora
