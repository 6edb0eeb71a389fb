/*
 * Pairs the equally titled nodes of two versions by shape: equal shapes first, with duplicate
 * shapes taken in order. Any rest is paired by position only when both sides have the same number
 * left.
 */
#include "merge/SameTitled.h"

#include <unordered_map>

namespace scrivora {

namespace {

// The nodes of each shape in order, and how many of them are taken.
struct ShapeList {
    std::vector<size_t> nodes;
    size_t taken = 0;
};

}  // namespace

SameTitled::SameTitled(const std::vector<std::uint64_t>& fromShapes,
                       const std::vector<std::uint64_t>& toShapes) {
    // With one node on each side, the two are paired at once whatever their shapes, since nothing
    // else could be its version.
    if (fromShapes.size() == 1 && toShapes.size() == 1) {
        pairs_.emplace_back(0, 0);
        return;
    }
    std::unordered_map<std::uint64_t, ShapeList> byShape;
    for (size_t to = 0; to < toShapes.size(); ++to) byShape[toShapes[to]].nodes.push_back(to);
    std::vector<bool> toPaired(toShapes.size(), false);
    std::vector<size_t> fromLeft;
    for (size_t from = 0; from < fromShapes.size(); ++from) {
        const auto same = byShape.find(fromShapes[from]);
        if (same == byShape.end() || same->second.taken == same->second.nodes.size()) {
            fromLeft.push_back(from);
            continue;
        }
        // Among several to-nodes of one shape, the earliest not yet taken goes to each from-node
        // in turn.
        const size_t to = same->second.nodes[same->second.taken++];
        toPaired[to] = true;
        pairs_.emplace_back(from, to);
    }
    std::vector<size_t> toLeft;
    for (size_t to = 0; to < toShapes.size(); ++to)
        if (!toPaired[to]) toLeft.push_back(to);
    // When only one side has nodes left, they are plain additions or deletions, not doubt.
    if (fromLeft.empty() || toLeft.empty()) return;
    if (fromLeft.size() != toLeft.size()) {
        // For example, three from-nodes and two to-nodes left: no pairs are made among them.
        inDoubt_ = true;
        return;
    }
    for (size_t i = 0; i < fromLeft.size(); ++i) pairs_.emplace_back(fromLeft[i], toLeft[i]);
}

}  // namespace scrivora
