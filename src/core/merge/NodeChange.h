#pragma once

#include <pugixml.hpp>

namespace scrivora {

// What happened to one node between two versions of a document.
enum NodeChangeFlag : unsigned {
    Added = 1u << 0,
    Deleted = 1u << 1,
    Renamed = 1u << 2,
    Moved = 1u << 3,  // to another parent, or to another place among its siblings
    TextChanged = 1u << 4,
    TagsChanged = 1u << 5,
    AttributesChanged = 1u << 6,  // the element's name or an attribute other than title and tags
    Conflict = 1u << 7,
    // With Conflict: a node that theirs deleted, kept because the document would hold no section without
    // it, and tagged `conflict`.
    Kept = 1u << 8,
    // With Conflict and Added: theirs' node among equally titled siblings that could not be told apart,
    // set beside ours' as a conflict copy is (it may be another version of one of them).
    Unpaired = 1u << 9,
    // Both sides put the node's children in another order, each its own: ours' order stands.
    OrderConflict = 1u << 10,
};

struct NodeChange {
    pugi::xml_node before;  // null for an added node
    pugi::xml_node after;   // null for a deleted node
    unsigned what = 0;      // NodeChangeFlag bits
};

}  // namespace scrivora
