/*
 * Turns a node into its child indices from the document down, and such a list back into a node.
 * Each count can skip one given node, and paths can be ordered.
 */
#include "model/NodePath.h"

#include <algorithm>

namespace scrivora {

NodePath pathOf(pugi::xml_node node, pugi::xml_node without) {
    NodePath path;
    // The loop stops at the document node, which has no parent, so that node adds no index; a null
    // node gives an empty path.
    for (; node && node.parent(); node = node.parent()) {
        int index = 0;
        for (pugi::xml_node before = node.previous_sibling(); before; before = before.previous_sibling())
            if (before != without) ++index;
        path.push_back(index);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

pugi::xml_node nodeAt(const pugi::xml_document& dom, const NodePath& path, pugi::xml_node without) {
    pugi::xml_node node = dom;
    for (const int index : path) {
        node = childAt(node, index, without);
        if (!node) break;
    }
    return node;
}

pugi::xml_node childAt(pugi::xml_node parent, int index, pugi::xml_node without) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child == without) continue;
        // Index 0 returns the first counted child and index 2 the third; a negative index never
        // reaches zero and gives null.
        if (index-- == 0) return child;
    }
    return {};
}

bool precedes(const NodePath& a, const NodePath& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace scrivora
