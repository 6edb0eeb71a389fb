#pragma once

#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace scrivora {

// One node of the record tree: a titled element, in top-down (document) order.
struct DocumentNode {
    int depth = 0;    // 0 for top-level nodes
    int parent = -1;  // index of the parent node in the list, -1 at top level
    QString title;
    pugi::xml_node element;
    bool isRecord = false;  // an element named `item`; every other titled element is a container
};

// The tree that AddXmlNodeToTree builds: every element with a non-empty `title` becomes a node; an
// untitled element is not shown and its titled descendants attach to its nearest titled ancestor.
std::vector<DocumentNode> buildNodeList(pugi::xml_node documentElement);

// Records are `item` elements; every other element is a container.
inline constexpr const char* RecordElementName = "item";
bool isRecordElement(pugi::xml_node element);

// True for an element whose `crypt` is "true" and whose first child is a text that is not empty,
// whatever the element's name: a container flagged so is kept closed like a record.
bool isEncryptedRecord(pugi::xml_node element);

}  // namespace scrivora
