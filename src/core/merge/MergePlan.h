#pragma once

#include "merge/MergeTree.h"
#include "merge/NodeFields.h"

#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scrivora {

struct TreeMatch;

enum MergeSide { BaseSide = 0, OursSide = 1, TheirsSide = 2 };

// One node of the merged document and the nodes of the three versions it stands for.
struct MergeEntry {
    std::array<int, 3> node{-1, -1, -1};  // its node in each version's tree, by MergeSide; -1 where none
    int parent = -1;                      // the entry it stands under in the result
    bool present = false;                 // whether the result holds it
    // Both sides changed it differently: the result keeps ours, and theirs goes beside it as a copy.
    bool conflict = false;
    bool moved = false;  // it stands elsewhere than in ours: under another parent or among its siblings
    // Among equally titled siblings that could not be told apart (see SameTitled).
    bool inDoubt = false;
    // Theirs' node, in doubt, beside an equally titled one of ours: it may be the other version of it,
    // so it is marked as a conflict copy is.
    bool unpaired = false;
    // Theirs deleted it, but without it the document would hold no section, and would not open.
    bool kept = false;
    // Both sides put its children in another order, each its own; ours' order stands.
    bool ordersDiffer = false;
    MergeSide source = OursSide;  // whose element lends what is no field (comments and the like)
    NodeFields fields;            // as the result holds them
    std::vector<int> children;    // the present children, in the result's order
};

// Decides the merged document from the trees of the three versions (the base empty for a two-way
// merge): which nodes it holds, under which parent, in which order and with which fields.
class MergePlan {
public:
    MergePlan(const MergeTree& base, const MergeTree& ours, const MergeTree& theirs);

    const std::vector<MergeEntry>& entries() const { return entries_; }
    int root() const { return root_; }
    const MergeTree& tree(MergeSide side) const { return *trees_[size_t(side)]; }
    int entryOf(MergeSide side, int node) const { return entryOf_[size_t(side)][size_t(node)]; }
    pugi::xml_node element(MergeSide side, int entry) const;

private:
    struct AddedKey {
        int parent;
        std::string_view title;
        bool operator==(const AddedKey&) const = default;
    };
    struct AddedKeyHash {
        size_t operator()(const AddedKey& key) const;
    };

    int addEntry(std::array<int, 3> nodes);
    void createEntries();
    void noteDoubts(MergeSide side, const TreeMatch& match);
    void pairAdded();
    void pairAddedChildren(int theirsParent,
                           const std::unordered_map<AddedKey, std::vector<int>, AddedKeyHash>& added);
    AddedKey addedKey(MergeSide side, int node) const;
    int sideParent(int entry, MergeSide side) const;
    bool isWithin(int entry, int ancestor) const;
    void chooseParents();
    void decidePresence();
    bool survives(int entry) const;
    bool isSection(int entry) const;
    void keepASection();
    void keepWithOursContent(int entry);
    void markUnpaired();
    bool oursHoldsTitleBeside(int entry) const;
    NodeFields fieldsOf(MergeSide side, int entry) const;
    void decideFields(int entry);
    void mergeBothFields(int entry, const NodeFields& ours, const NodeFields& theirs);
    std::vector<int> sideChildren(int parent, MergeSide side) const;
    std::vector<int> commonChildren(int parent, MergeSide side) const;
    void orderChildren(int parent);

    std::array<const MergeTree*, 3> trees_;
    std::array<std::vector<int>, 3> entryOf_;
    std::vector<MergeEntry> entries_;
    int root_ = 0;
};

}  // namespace scrivora
