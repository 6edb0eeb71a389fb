#include "merge/MergePlan.h"

#include "document/RecordLink.h"
#include "merge/FieldMerge.h"
#include "merge/SameTitled.h"
#include "merge/SiblingOrder.h"
#include "merge/TreeMatch.h"

#include <cstring>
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
    return std::hash<std::string_view>{}(key.title) ^ (size_t(key.parent) * 131);
}

MergePlan::MergePlan(const MergeTree& base, const MergeTree& ours, const MergeTree& theirs)
    : trees_{&base, &ours, &theirs} {
    createEntries();
    chooseParents();
    decidePresence();
    keepASection();
    markUnpaired();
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
        pairAdded();
        return;
    }
    const TreeMatch toOurs = matchTrees(base, tree(OursSide));
    const TreeMatch toTheirs = matchTrees(base, tree(TheirsSide));
    for (int node = 0; node < base.size(); ++node)
        addEntry({node, toOurs.forward[size_t(node)], toTheirs.forward[size_t(node)]});
    root_ = 0;
    pairAdded();
    noteDoubts(OursSide, toOurs);
    noteDoubts(TheirsSide, toTheirs);
}

void MergePlan::noteDoubts(MergeSide side, const TreeMatch& match) {
    for (int node = 0; node < tree(BaseSide).size(); ++node)
        if (match.fromInDoubt[size_t(node)]) entries_[size_t(entryOf(BaseSide, node))].inDoubt = true;
    for (int node = 0; node < tree(side).size(); ++node)
        if (match.toInDoubt[size_t(node)]) entries_[size_t(entryOf(side, node))].inDoubt = true;
}

// Nodes without a base: ours and theirs are one entry when both added them under the same parent with
// the same title, equally titled ones as SameTitled pairs them.
void MergePlan::pairAdded() {
    std::unordered_map<AddedKey, std::vector<int>, AddedKeyHash> addedByOurs;
    for (int node = 0; node < tree(OursSide).size(); ++node)
        if (entryOf(OursSide, node) < 0) {
            const int entry = addEntry({-1, node, -1});
            addedByOurs[addedKey(OursSide, node)].push_back(entry);
        }
    // In document order, so that a node's entry is settled before its children are paired.
    for (int node = 0; node < tree(TheirsSide).size(); ++node) pairAddedChildren(node, addedByOurs);
}

void MergePlan::pairAddedChildren(int theirsParent,
                                  const std::unordered_map<AddedKey, std::vector<int>, AddedKeyHash>& added) {
    const MergeTree& theirs = tree(TheirsSide);
    if (theirs.firstChild(theirsParent) < 0) return;
    std::vector<std::string_view> titles;  // in the order they first come
    std::unordered_map<std::string_view, std::vector<int>> groups;
    for (const int child : theirs.children(theirsParent)) {
        if (entryOf(TheirsSide, child) >= 0) continue;
        std::vector<int>& group = groups[theirs[child].title];
        if (group.empty()) titles.push_back(theirs[child].title);
        group.push_back(child);
    }
    for (const std::string_view title : titles) {
        const std::vector<int>& theirsNodes = groups[title];
        const auto ours = added.find({entryOf(TheirsSide, theirsParent), title});
        if (ours == added.end()) {
            for (const int node : theirsNodes) addEntry({-1, -1, node});
            continue;
        }
        std::vector<std::uint64_t> oursShapes;
        for (const int entry : ours->second)
            oursShapes.push_back(tree(OursSide).shape(entries_[size_t(entry)].node[OursSide]));
        std::vector<std::uint64_t> theirsShapes;
        for (const int node : theirsNodes) theirsShapes.push_back(theirs.shape(node));
        const SameTitled match(oursShapes, theirsShapes);
        for (const auto& [oursAt, theirsAt] : match.pairs()) {
            const int entry = ours->second[oursAt];
            entries_[size_t(entry)].node[TheirsSide] = theirsNodes[theirsAt];
            entryOf_[TheirsSide][size_t(theirsNodes[theirsAt])] = entry;
        }
        for (const int node : theirsNodes)
            if (entryOf(TheirsSide, node) < 0)
                entries_[size_t(addEntry({-1, -1, node}))].inDoubt = match.inDoubt();
        if (match.inDoubt())
            for (const int entry : ours->second)
                if (entries_[size_t(entry)].node[TheirsSide] < 0) entries_[size_t(entry)].inDoubt = true;
    }
}

MergePlan::AddedKey MergePlan::addedKey(MergeSide side, int node) const {
    const MergeTree::Node& treeNode = tree(side)[node];
    return {entryOf(side, treeNode.parent), treeNode.title};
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

bool MergePlan::isSection(int entry) const {
    const MergeEntry& merged = entries_[size_t(entry)];
    const MergeSide side = merged.node[OursSide] >= 0 ? OursSide : TheirsSide;
    return merged.node[size_t(side)] >= 0 && std::strcmp(element(side, entry).name(), "section") == 0;
}

// A document without a section does not open. That happens when theirs deleted the sections that ours
// kept (each side deleted another): the last of ours' sections stays, with what it holds in ours.
void MergePlan::keepASection() {
    int last = -1;
    for (int entry = 0; entry < static_cast<int>(entries_.size()); ++entry) {
        if (!isSection(entry)) continue;
        if (entries_[size_t(entry)].present) return;
        if (entries_[size_t(entry)].node[OursSide] >= 0) last = entry;
    }
    if (last < 0) return;
    keepWithOursContent(last);
    entries_[size_t(last)].kept = true;
}

void MergePlan::keepWithOursContent(int entry) {
    for (int above = entry; above >= 0 && !entries_[size_t(above)].present;
         above = entries_[size_t(above)].parent)
        entries_[size_t(above)].present = true;
    const MergeTree& ours = tree(OursSide);
    const int node = entries_[size_t(entry)].node[OursSide];
    // Document order: a node's parent is decided before the node.
    for (int inside = node + 1; inside < ours[node].end; ++inside) {
        MergeEntry& merged = entries_[size_t(entryOf(OursSide, inside))];
        const int parent = entryOf(OursSide, ours[inside].parent);
        if (!merged.present && merged.parent == parent && entries_[size_t(parent)].present)
            merged.present = true;
    }
}

void MergePlan::markUnpaired() {
    for (MergeEntry& merged : entries_)
        merged.unpaired = merged.present && merged.inDoubt && merged.node[OursSide] < 0;
    for (int entry = 0; entry < static_cast<int>(entries_.size()); ++entry)
        if (entries_[size_t(entry)].unpaired) entries_[size_t(entry)].unpaired = oursHoldsTitleBeside(entry);
}

// Whether the result holds, under the entry's parent, a node of ours with the entry's title.
bool MergePlan::oursHoldsTitleBeside(int entry) const {
    const MergeEntry& merged = entries_[size_t(entry)];
    const std::string_view title = tree(TheirsSide)[merged.node[TheirsSide]].title;
    const int parentNode = entries_[size_t(merged.parent)].node[OursSide];
    if (parentNode < 0) return false;
    const MergeTree& ours = tree(OursSide);
    for (int child = ours.firstChild(parentNode); child >= 0; child = ours.nextSibling(child)) {
        const MergeEntry& sibling = entries_[size_t(entryOf(OursSide, child))];
        if (ours[child].title == title && sibling.present && sibling.parent == merged.parent) return true;
    }
    return false;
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
    const NodeFields theirs = fieldsOf(TheirsSide, entry);
    mergeBothFields(entry, ours, theirs);
    // One identity for the record, ours' where it has one, whatever else is taken from where: the links
    // of both sides lead to it (see MergeWriter::relink), a conflict copy of theirs being a node of its own.
    const NodeFields::Value ourIdentity = ours.attribute(RecordLink::UidAttribute);
    merged.fields.setAttribute(RecordLink::UidAttribute,
                               ourIdentity ? ourIdentity : theirs.attribute(RecordLink::UidAttribute));
}

void MergePlan::mergeBothFields(int entry, const NodeFields& ours, const NodeFields& theirs) {
    MergeEntry& merged = entries_[size_t(entry)];
    const std::optional<NodeFields> base =
        merged.node[BaseSide] >= 0 ? std::optional(fieldsOf(BaseSide, entry)) : std::nullopt;
    if (base && sameFields(ours, *base)) {
        merged.source = TheirsSide;
        merged.fields = theirs;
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

// The children there that all three versions hold there, in `side`'s order.
std::vector<int> MergePlan::commonChildren(int parent, MergeSide side) const {
    std::vector<int> list;
    for (const int entry : sideChildren(parent, side))
        if (sideParent(entry, BaseSide) == parent && sideParent(entry, OursSide) == parent &&
            sideParent(entry, TheirsSide) == parent)
            list.push_back(entry);
    return list;
}

// In ours' order, unless theirs alone changed the order of the children all three hold there.
void MergePlan::orderChildren(int parent) {
    MergeEntry& merged = entries_[size_t(parent)];
    bool theirsFirst = merged.node[OursSide] < 0;
    if (!theirsFirst && merged.node[TheirsSide] >= 0 && merged.node[BaseSide] >= 0) {
        const std::vector<int> base = commonChildren(parent, BaseSide);
        const std::vector<int> ours = commonChildren(parent, OursSide);
        const std::vector<int> theirs = commonChildren(parent, TheirsSide);
        theirsFirst = ours == base && theirs != base;
        merged.ordersDiffer = ours != base && theirs != base && ours != theirs;
    }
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
