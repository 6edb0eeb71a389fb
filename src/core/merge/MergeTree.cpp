#include "merge/MergeTree.h"

#include "merge/NodeFields.h"

#include <functional>
#include <unordered_map>
#include <utility>

namespace scrivora {

namespace {

// Sibling lists up to this length are searched directly for an earlier equal title.
constexpr int kShortSiblingList = 8;

std::uint64_t mix(std::uint64_t seed, std::uint64_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::uint64_t hashText(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

std::uint64_t ownHash(pugi::xml_node element) {
    const NodeFields fields = NodeFields::of(element);
    std::uint64_t hash = hashText(fields.name);
    for (const auto& [name, value] : fields.attributes)
        if (name != TitleAttribute) hash = mix(mix(hash, hashText(name)), hashText(value));
    return fields.text ? mix(hash, hashText(*fields.text)) : mix(hash, 1);
}

}  // namespace

MergeTree::MergeTree(pugi::xml_node documentElement) {
    // Pre-order with an explicit stack of (element, parent index); a node's end is known once the walk
    // has left its subtree, which is when the next node at its depth or above begins.
    std::vector<std::pair<pugi::xml_node, int>> pending{{documentElement, -1}};
    std::vector<int> open;  // the nodes whose subtree is still being walked, innermost last
    while (!pending.empty()) {
        const auto [element, parent] = pending.back();
        pending.pop_back();
        while (!open.empty() && open.back() != parent) {
            nodes_[static_cast<size_t>(open.back())].end = size();
            open.pop_back();
        }
        Node node;
        node.element = element;
        node.title = element.attribute(TitleAttribute.data()).value();
        node.parent = parent;
        open.push_back(size());
        nodes_.push_back(node);
        for (pugi::xml_node child = element.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) pending.emplace_back(child, open.back());
    }
    for (const int index : open) nodes_[static_cast<size_t>(index)].end = size();
    markSharedTitles();
    shapes_.assign(nodes_.size(), 0);
    shapeKnown_.assign(nodes_.size(), false);
}

int MergeTree::nextSibling(int index) const {
    const int next = (*this)[index].end;
    const int parent = (*this)[index].parent;
    return parent >= 0 && next < (*this)[parent].end ? next : -1;
}

std::vector<int> MergeTree::children(int index) const {
    std::vector<int> list;
    for (int child = firstChild(index); child >= 0; child = nextSibling(child)) list.push_back(child);
    return list;
}

void MergeTree::markSharedTitles() {
    for (int parent = 0; parent < size(); ++parent) {
        const std::vector<int> list = children(parent);
        if (static_cast<int>(list.size()) <= kShortSiblingList) {
            for (size_t i = 0; i < list.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (nodes_[size_t(list[j])].title == nodes_[size_t(list[i])].title)
                        nodes_[size_t(list[i])].sharesTitle = nodes_[size_t(list[j])].sharesTitle = true;
            continue;
        }
        std::unordered_map<std::string_view, int> seen;
        for (const int child : list) ++seen[nodes_[size_t(child)].title];
        for (const int child : list)
            nodes_[size_t(child)].sharesTitle = seen[nodes_[size_t(child)].title] > 1;
    }
}

std::uint64_t MergeTree::shape(int index) const {
    // Post-order over the part of the subtree not yet known: a node is known only once its whole
    // subtree is, so known nodes are never entered again.
    std::vector<std::pair<int, bool>> stack{{index, false}};
    while (!stack.empty()) {
        const auto [node, expanded] = stack.back();
        if (shapeKnown_[size_t(node)]) {
            stack.pop_back();
        } else if (expanded) {
            shapes_[size_t(node)] = computeShape(node);
            shapeKnown_[size_t(node)] = true;
            stack.pop_back();
        } else {
            stack.back().second = true;
            for (int child = firstChild(node); child >= 0; child = nextSibling(child))
                if (!shapeKnown_[size_t(child)]) stack.emplace_back(child, false);
        }
    }
    return shapes_[size_t(index)];
}

std::uint64_t MergeTree::computeShape(int index) const {
    std::uint64_t hash = ownHash((*this)[index].element);
    for (int child = firstChild(index); child >= 0; child = nextSibling(child))
        hash = mix(mix(hash, hashText((*this)[child].title)), shapes_[size_t(child)]);
    return hash;
}

}  // namespace scrivora
