/*
 * Flattens the titled elements under a document element into a list in document order, each node
 * naming its parent by index, and tells records and encrypted elements apart by name and
 * attributes. buildNodeList walks an explicit stack, so a deep document does not deepen the call
 * stack.
 */
#include "document/NodeList.h"

#include <cstring>
#include <utility>

namespace scrivora {

std::vector<DocumentNode> buildNodeList(pugi::xml_node documentElement) {
    std::vector<DocumentNode> nodes;
    if (!documentElement) return nodes;
    // Explicit stack of (element, index of the tree parent), children pushed in reverse so that they
    // come off in document order: top-down order without recursion.
    std::vector<std::pair<pugi::xml_node, int>> pending{{documentElement, -1}};
    while (!pending.empty()) {
        const auto [element, parent] = pending.back();
        pending.pop_back();
        int childParent = parent;
        const char* title = element.attribute("title").value();
        // pugixml gives an empty string for a missing attribute, so untitled elements and elements
        // with an empty title both fail here.
        if (element.type() == pugi::node_element && title[0] != '\0') {
            DocumentNode node;
            node.parent = parent;
            // A parent is appended before any of its children come off the stack, so its depth is
            // set: a parent at depth 1 gives 2.
            node.depth = parent < 0 ? 0 : nodes[parent].depth + 1;
            node.title = QString::fromUtf8(title);
            node.element = element;
            node.isRecord = isRecordElement(element);
            // The index this node takes once appended, which its children carry as their parent.
            childParent = static_cast<int>(nodes.size());
            nodes.push_back(std::move(node));
        }
        for (pugi::xml_node child = element.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) pending.emplace_back(child, childParent);
    }
    return nodes;
}

bool isRecordElement(pugi::xml_node element) {
    return std::strcmp(element.name(), RecordElementName) == 0;
}

bool isEncryptedRecord(pugi::xml_node element) {
    if (std::strcmp(element.attribute("crypt").value(), "true") != 0) return false;
    const pugi::xml_node first = element.first_child();
    return first && first.type() != pugi::node_element && first.value()[0] != '\0';
}

}  // namespace scrivora
