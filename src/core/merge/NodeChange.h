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
};

struct NodeChange {
    pugi::xml_node before;  // null for an added node
    pugi::xml_node after;   // null for a deleted node
    unsigned what = 0;      // NodeChangeFlag bits
};

}  // namespace scrivora
