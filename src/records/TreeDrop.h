#pragma once

#include <QMetaType>

#include <pugixml.hpp>

namespace scrivora {

// Where a node dragged in the tree is to go: among the children of the element `parent` (the document
// element for the top level), just before `before`, or last when `before` is null; copied instead of
// moved when `copy` is set.
struct TreeDrop {
    pugi::xml_node node;
    pugi::xml_node parent;
    pugi::xml_node before;
    bool copy = false;
};

}  // namespace scrivora

Q_DECLARE_METATYPE(scrivora::TreeDrop)
