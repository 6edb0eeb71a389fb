#include "merge/MergePlan.h"

#include "merge/FieldMerge.h"
#include "merge/SiblingOrder.h"
#include "merge/TreeMatch.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace scrivora {

namespace {

// `primary` in its order, and each entry that only `secondary` holds placed right after the entry that
// precedes it there (at the front when none does).
std::vector<int> interleave(const std::vector<int>& primary, const std::vector<int>& secondary) {
    if (secondary == primary) return primary;
    constexpr int kFront = -1;
    std::unordered_set<int> placed(primary.begin(), primary.end());
    std::unordered_map<int, int> follower;  // entry -> the entry placed right after it
    int last = kFront;
    for (const int entry : secondary) {
        if (placed.insert(entry).second) {
            if (const auto next = follower.find(last); next != follower.end()) {
                const int after = next->second;
                follower[entry] = after;
            }
            follower[last] = entry;
        }
        last = entry;
    }
    std::vector<int> order;
    const auto appendFollowers = [&](int from) {
        for (auto next = follower.find(from); next != follower.end(); next = follower.find(next->second))
            order.push_back(next->second);
    };
    appendFollowers(kFront);
    for (const int entry : primary) {
        order.push_back(entry);
        appendFollowers(entry);
    }
    return order;
}

}  // namespace

size_t MergePlan::AddedKeyHash::operator()(const AddedKey& key) const {
    return std::hash<std::string_view>{}(key.title) ^ (size_t(key.parent) * 131) ^
           (size_t(key.occurrence) * 7);
}

MergePlan::MergePlan(const MergeTree& base, const MergeTree& ours, const MergeTree& theirs)
    : trees_{&base, &ours, &theirs} {
    createEntries();
    chooseParents();
    decidePresence();
    for (int entry = 0; entry < static_cast<int>(entries_.size()); ++entry)
        if (entries_[size_t(entry)].present) decideFields(entry);
    for (int entry = 0; entry < static_cast<int>(entries_.size()); ++entry)
        if (entries_[size_t(entry)].present) orderChildren(entry);
}

pugi::xml_node MergePlan::element(MergeSide side, int entry) const {
    return tree(side)[entries_[size_t(entry)].node[size_t(side)]].element;
}

int MergePlan::addEntry(std::array<int, 3> nodes) {
    const int entry = static_cast<int>(entries_.size());
    entries_.emplace_back().node = nodes;
    for (const MergeSide side : {BaseSide, OursSide, TheirsSide})
        if (nodes[size_t(side)] >= 0) entryOf_[size_t(side)][size_t(nodes[size_t(side)])] = entry;
    return entry;
}

void MergePlan::createEntries() {
    for (const MergeSide side : {BaseSide, OursSide, TheirsSide})
        entryOf_[size_t(side)].assign(size_t(tree(side).size()), -1);
    const MergeTree& base = tree(BaseSide);
    if (base.empty()) {
        root_ = addEntry({-1, 0, 0});
    } else {
        const TreeMatch toOurs = matchTrees(base, tree(OursSide));
        const TreeMatch toTheirs = matchTrees(base, tree(TheirsSide));
        for (int node = 0; node < base.size(); ++node)
            addEntry({node, toOurs.forward[size_t(node)], toTheirs.forward[size_t(node)]});
        root_ = 0;
    }
    pairAdded();
}

// Nodes without a base: ours and theirs are one entry when both added the same path.
void MergePlan::pairAdded() {
    std::unordered_map<AddedKey, int, AddedKeyHash> addedByOurs;
    for (int node = 0; node < tree(OursSide).size(); ++node)
        if (entryOf(OursSide, node) < 0)
            addedByOurs.emplace(addedKey(OursSide, node), addEntry({-1, node, -1}));
    for (int node = 0; node < tree(TheirsSide).size(); ++node) {
        if (entryOf(TheirsSide, node) >= 0) continue;
        const auto same = addedByOurs.find(addedKey(TheirsSide, node));
        if (same == addedByOurs.end() || entries_[size_t(same->second)].node[TheirsSide] >= 0) {
            addEntry({-1, -1, node});
            continue;
        }
        entries_[size_t(same->second)].node[TheirsSide] = node;
        entryOf_[TheirsSide][size_t(node)] = same->second;
    }
}

MergePlan::AddedKey MergePlan::addedKey(MergeSide side, int node) const {
    const MergeTree::Node& treeNode = tree(side)[node];
    return {entryOf(side, treeNode.parent), treeNode.title, treeNode.occurrence};
}

int MergePlan::sideParent(int entry, MergeSide side) const {
    const int node = entries_[size_t(entry)].node[size_t(side)];
    if (node < 0) return -1;
    const int parent = tree(side)[node].parent;
    return parent < 0 ? -1 : entryOf(side, parent);
}

bool MergePlan::isWithin(int entry, int ancestor) const {
    for (int at = entry; at >= 0; at = entries_[size_t(at)].parent)
        if (at == ancestor) return true;
    return false;
}

// Under ours' parent, unless only theirs moved the node. Theirs' moves come last, each refused when it
// would put a node under itself (both sides moved containers into each other).
void MergePlan::chooseParents() {
    std::vector<std::pair<int, int>> theirsMoves;
    for (int entry = 0; entry < static_cast<int>(entries_.size()); ++entry) {
        if (entry == root_) continue;
        const int ours = sideParent(entry, OursSide);
        const int theirs = sideParent(entry, TheirsSide);
        if (ours >= 0 && theirs >= 0 && ours != theirs && ours == sideParent(entry, BaseSide))
            theirsMoves.emplace_back(entry, theirs);
        entries_[size_t(entry)].parent = ours >= 0 ? ours : theirs;
    }
    for (const auto& [entry, parent] : theirsMoves)
        if (!isWithin(parent, entry)) entries_[size_t(entry)].parent = parent;
}

// Children before parents, so that a node deleted on one side stays when the other side keeps anything
// new or changed inside it.
void MergePlan::decidePresence() {
    std::vector<std::vector<int>> members(entries_.size());
    for (int entry = 0; entry < static_cast<int>(entries_.size()); ++entry)
        if (entries_[size_t(entry)].parent >= 0)
            members[size_t(entries_[size_t(entry)].parent)].push_back(entry);
    std::vector<int> topDown;
    for (std::vector<int> pending{root_}; !pending.empty();) {
        const int entry = pending.back();
        pending.pop_back();
        topDown.push_back(entry);
        pending.insert(pending.end(), members[size_t(entry)].begin(), members[size_t(entry)].end());
    }
    std::vector<bool> keepsChild(entries_.size(), false);
    for (auto it = topDown.rbegin(); it != topDown.rend(); ++it) {
        MergeEntry& entry = entries_[size_t(*it)];
        entry.present = keepsChild[size_t(*it)] || survives(*it);
        if (entry.present && entry.parent >= 0) keepsChild[size_t(entry.parent)] = true;
    }
}

// Held by both sides, or added by one; deleted on one side, it stays only when the other changed it.
bool MergePlan::survives(int entry) const {
    const MergeEntry& merged = entries_[size_t(entry)];
    const bool inOurs = merged.node[OursSide] >= 0;
    if ((inOurs && merged.node[TheirsSide] >= 0) || merged.node[BaseSide] < 0) return true;
    const MergeSide side = inOurs ? OursSide : TheirsSide;
    return merged.parent != sideParent(entry, BaseSide) ||
           !sameFields(fieldsOf(side, entry), fieldsOf(BaseSide, entry));
}

NodeFields MergePlan::fieldsOf(MergeSide side, int entry) const {
    return NodeFields::of(element(side, entry));
}

void MergePlan::decideFields(int entry) {
    MergeEntry& merged = entries_[size_t(entry)];
    if (merged.node[OursSide] < 0 || merged.node[TheirsSide] < 0) {
        merged.source = merged.node[OursSide] >= 0 ? OursSide : TheirsSide;
        merged.fields = fieldsOf(merged.source, entry);
        return;
    }
    const NodeFields ours = fieldsOf(OursSide, entry);
    NodeFields theirs = fieldsOf(TheirsSide, entry);
    const std::optional<NodeFields> base =
        merged.node[BaseSide] >= 0 ? std::optional(fieldsOf(BaseSide, entry)) : std::nullopt;
    if (base && sameFields(ours, *base)) {
        merged.source = TheirsSide;
        merged.fields = std::move(theirs);
        return;
    }
    merged.source = OursSide;
    if (base ? sameFields(theirs, *base) : sameFields(ours, theirs)) {
        merged.fields = ours;
        return;
    }
    std::optional<NodeFields> fields = mergeFields(base ? &*base : nullptr, ours, theirs);
    // The document element has no siblings to hold a copy of theirs: ours stands.
    merged.conflict = !fields && entry != root_;
    merged.fields = fields ? std::move(*fields) : ours;
}

// The present entries under `parent` that `side` holds there, in that side's order.
std::vector<int> MergePlan::sideChildren(int parent, MergeSide side) const {
    std::vector<int> list;
    const int node = entries_[size_t(parent)].node[size_t(side)];
    if (node < 0) return list;
    for (int child = tree(side).firstChild(node); child >= 0; child = tree(side).nextSibling(child)) {
        const int entry = entryOf(side, child);
        if (entries_[size_t(entry)].present && entries_[size_t(entry)].parent == parent)
            list.push_back(entry);
    }
    return list;
}

// Whether theirs alone changed the order of the children all three versions hold there.
bool MergePlan::theirsReordered(int parent) const {
    if (entries_[size_t(parent)].node[BaseSide] < 0) return false;
    const auto common = [this, parent](MergeSide side) {
        std::vector<int> list;
        for (const int entry : sideChildren(parent, side))
            if (sideParent(entry, BaseSide) == parent && sideParent(entry, OursSide) == parent &&
                sideParent(entry, TheirsSide) == parent)
                list.push_back(entry);
        return list;
    };
    const std::vector<int> base = common(BaseSide);
    return common(OursSide) == base && common(TheirsSide) != base;
}

void MergePlan::orderChildren(int parent) {
    MergeEntry& merged = entries_[size_t(parent)];
    const bool theirsFirst =
        merged.node[OursSide] < 0 || (merged.node[TheirsSide] >= 0 && theirsReordered(parent));
    merged.children = interleave(sideChildren(parent, theirsFirst ? TheirsSide : OursSide),
                                 sideChildren(parent, theirsFirst ? OursSide : TheirsSide));
    // Ours' children that stood here in ours and now stand in another order among themselves moved.
    std::vector<int> fromOurs;
    std::vector<int> oursPlaces;
    for (const int child : merged.children) {
        if (entries_[size_t(child)].node[OursSide] < 0) continue;
        if (sideParent(child, OursSide) != parent) {
            entries_[size_t(child)].moved = true;
            continue;
        }
        fromOurs.push_back(child);
        oursPlaces.push_back(entries_[size_t(child)].node[OursSide]);
    }
    if (!theirsFirst) return;
    const std::vector<bool> inOrder = longestIncreasing(oursPlaces);
    for (size_t i = 0; i < fromOurs.size(); ++i)
        if (!inOrder[i]) entries_[size_t(fromOurs[i])].moved = true;
}

}  // namespace scrivora
