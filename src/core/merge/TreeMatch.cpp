/*
 * Matches one MergeTree to another, producing the TreeMatch maps both ways. The roots are paired
 * first. Every pairing pushes onto a stack, and draining it matches those nodes' children in three
 * steps: by position where both titles are unique, by title group through SameTitled, then by
 * shape alone. Once the stack is empty, nodes still unmatched anywhere in the trees are paired by
 * title and shape together, which finds moves. Last, doubt is cleared on every node that was
 * matched after all.
 */
#include "merge/TreeMatch.h"

#include "merge/MatchCandidates.h"
#include "merge/SameTitled.h"

#include <unordered_map>
#include <utility>

namespace scrivora {

namespace {

class TreeMatcher {
public:
    // Every entry starts at -1, unmatched and not in doubt, sized to its tree.
    TreeMatcher(const MergeTree& from, const MergeTree& to) : from_(from), to_(to) {
        match_.forward.assign(size_t(from.size()), -1);
        match_.backward.assign(size_t(to.size()), -1);
        match_.fromInDoubt.assign(size_t(from.size()), false);
        match_.toInDoubt.assign(size_t(to.size()), false);
    }

    TreeMatch run() {
        // If either tree is empty, no node matches.
        if (from_.empty() || to_.empty()) return std::move(match_);
        // The two roots always pair, whatever their titles.
        pair(0, 0);
        drain();
        matchMoves();
        clearFoundDoubts();
        return std::move(match_);
    }

private:
    bool fromFree(int node) const { return match_.forward[size_t(node)] < 0; }
    bool toFree(int node) const { return match_.backward[size_t(node)] < 0; }

    void pair(int fromNode, int toNode) {
        match_.forward[size_t(fromNode)] = toNode;
        match_.backward[size_t(toNode)] = fromNode;
        // A pending pair's children are matched later by drain, last in first out, so matching
        // goes depth first.
        pending_.emplace_back(fromNode, toNode);
    }

    void drain() {
        while (!pending_.empty()) {
            const auto [fromNode, toNode] = pending_.back();
            pending_.pop_back();
            matchChildren(from_.children(fromNode), to_.children(toNode));
        }
    }

    void matchChildren(const std::vector<int>& fromKids, const std::vector<int>& toKids) {
        // Most siblings stand where they stood: a pass by position spares the table.
        for (size_t i = 0; i < fromKids.size() && i < toKids.size(); ++i) {
            const MergeTree::Node& from = from_[fromKids[i]];
            const MergeTree::Node& to = to_[toKids[i]];
            // Only titles unique on both sides pair by position here; shared titles are left to
            // matchTitles.
            if (!from.sharesTitle && !to.sharesTitle && from.title == to.title) pair(fromKids[i], toKids[i]);
        }
        matchTitles(fromKids, toKids);
        // The title is left out of this key, so a sibling that was only renamed, with everything
        // else unchanged, is still found.
        matchBy(fromKids, toKids, [](const MergeTree& tree, int node) {
            return TitleKey{{}, tree.shape(node)};
        });
    }

    // The unmatched siblings, group by group of equal titles.
    void matchTitles(const std::vector<int>& fromKids, const std::vector<int>& toKids) {
        std::unordered_map<std::string_view, std::pair<std::vector<int>, std::vector<int>>> groups;
        for (const int node : toKids)
            if (toFree(node)) groups[to_[node].title].second.push_back(node);
        // If no to-node is left free, there is nothing to group.
        if (groups.empty()) return;
        for (const int node : fromKids)
            if (fromFree(node))
                if (const auto group = groups.find(from_[node].title); group != groups.end())
                    group->second.first.push_back(node);
        for (const auto& [title, group] : groups)
            if (!group.first.empty()) matchGroup(group.first, group.second);
    }

    void matchGroup(const std::vector<int>& fromNodes, const std::vector<int>& toNodes) {
        const SameTitled match(shapes(from_, fromNodes), shapes(to_, toNodes));
        for (const auto& [from, to] : match.pairs()) pair(fromNodes[from], toNodes[to]);
        if (!match.inDoubt()) return;
        // The whole group is marked in doubt, paired nodes included; clearFoundDoubts later clears
        // those that found a match.
        for (const int node : fromNodes) match_.fromInDoubt[size_t(node)] = true;
        for (const int node : toNodes) match_.toInDoubt[size_t(node)] = true;
    }

    static std::vector<std::uint64_t> shapes(const MergeTree& tree, const std::vector<int>& nodes) {
        std::vector<std::uint64_t> list;
        list.reserve(nodes.size());
        for (const int node : nodes) list.push_back(tree.shape(node));
        return list;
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
        // The predicate skips candidates that were paired after being added, which can happen in
        // matchMoves once drain has run.
        const int toNode = candidates.take(key, [this](int node) { return toFree(node); });
        if (toNode >= 0) pair(fromNode, toNode);
    }

    // A node that stands under another parent now, with its title and shape unchanged.
    void matchMoves() {
        MatchCandidates candidates;
        // Candidates are every still-unmatched node of the whole `to` tree, keyed by title and
        // shape, so they can sit under any parent.
        for (int node = 0; node < to_.size(); ++node)
            if (toFree(node)) candidates.add(TitleKey{to_[node].title, to_.shape(node)}, node);
        if (candidates.empty()) return;
        for (int node = 0; node < from_.size(); ++node) {
            if (!fromFree(node)) continue;
            take(candidates, TitleKey{from_[node].title, from_.shape(node)}, node);
            // Draining right away matches the moved node's subtree before the loop goes on, so
            // from-nodes paired in that way are skipped by fromFree.
            drain();
        }
    }

    // A node found after all, by its shape elsewhere, is no longer in doubt.
    void clearFoundDoubts() {
        // A node is cleared only if it has a match; unmatched nodes in a doubtful group keep the
        // mark.
        for (size_t node = 0; node < match_.forward.size(); ++node)
            if (match_.forward[node] >= 0) match_.fromInDoubt[node] = false;
        for (size_t node = 0; node < match_.backward.size(); ++node)
            if (match_.backward[node] >= 0) match_.toInDoubt[node] = false;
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
