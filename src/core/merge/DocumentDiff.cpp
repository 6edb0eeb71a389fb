/*
 * Lists the node differences between two documents. Both documents become MergeTrees and are
 * matched by matchTrees. Every unmatched old node is reported deleted and every unmatched new node
 * added. Each matched pair is compared by its fields and by where it stands. A node counts as
 * moved when its old parent is matched to something other than its new parent, or when
 * longestIncreasing leaves it out of the order its siblings kept.
 */
#include "merge/DocumentDiff.h"

#include "merge/MergeTree.h"
#include "merge/NodeFields.h"
#include "merge/SiblingOrder.h"
#include "merge/TreeMatch.h"

namespace scrivora {

namespace {

// The nodes of `after` that stand among their siblings in another order than in `before`.
std::vector<bool> reordered(const MergeTree& before, const MergeTree& after, const TreeMatch& match) {
    std::vector<bool> moved(size_t(after.size()), false);
    for (int parent = 0; parent < after.size(); ++parent) {
        const int oldParent = match.backward[size_t(parent)];
        std::vector<int> stayed;
        std::vector<int> oldPlaces;
        for (int child = after.firstChild(parent); child >= 0; child = after.nextSibling(child)) {
            const int old = match.backward[size_t(child)];
            // Only children that were already siblings under the matched parent are compared for
            // order. A child that came from another parent is judged by the parent check in
            // compareDocuments instead.
            if (old >= 0 && oldParent >= 0 && before[old].parent == oldParent) {
                stayed.push_back(child);
                oldPlaces.push_back(old);
            }
        }
        const std::vector<bool> inOrder = longestIncreasing(oldPlaces);
        for (size_t i = 0; i < stayed.size(); ++i) moved[size_t(stayed[i])] = !inOrder[i];
    }
    return moved;
}

}  // namespace

std::vector<NodeChange> compareDocuments(const XmlDocument& before, const XmlDocument& after) {
    const MergeTree oldTree(before.documentElement());
    const MergeTree newTree(after.documentElement());
    const TreeMatch match = matchTrees(oldTree, newTree);
    std::vector<NodeChange> changes;
    for (int node = 0; node < oldTree.size(); ++node)
        if (match.forward[size_t(node)] < 0)
            changes.push_back({oldTree[node].element, pugi::xml_node(), Deleted});
    const std::vector<bool> movedAmongSiblings = reordered(oldTree, newTree, match);
    for (int node = 0; node < newTree.size(); ++node) {
        const int old = match.backward[size_t(node)];
        if (old < 0) {
            changes.push_back({pugi::xml_node(), newTree[node].element, Added});
            continue;
        }
        unsigned what =
            fieldChanges(NodeFields::of(oldTree[old].element), NodeFields::of(newTree[node].element));
        const int oldParent = oldTree[old].parent;
        // The second test catches a change of parent, including an old parent that has no match at
        // all (forward -1).
        if (movedAmongSiblings[size_t(node)] ||
            (oldParent >= 0 && match.forward[size_t(oldParent)] != newTree[node].parent))
            what |= Moved;
        // Matched nodes with no change of field, order or parent are left out.
        if (what != 0) changes.push_back({oldTree[old].element, newTree[node].element, what});
    }
    return changes;
}

}  // namespace scrivora
