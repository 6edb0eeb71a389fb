#pragma once

#include <pugixml.hpp>

#include <vector>

namespace scrivora {

// Where a node stands: the index among all child nodes of each node from the document down to it.
// Steps kept on an undo stack name their nodes so, because a node taken out and put back is a new
// node whose handle no earlier step knows.
using NodePath = std::vector<int>;

// Each function can count as if `without` were not in the document: a node on its way from one place
// to another names both places so, and the places then hold whichever of the two it stands at.
NodePath pathOf(pugi::xml_node node, pugi::xml_node without = {});
// Null when the path leads nowhere.
pugi::xml_node nodeAt(const pugi::xml_document& dom, const NodePath& path, pugi::xml_node without = {});
// The child at `index` of `parent`; null past the end.
pugi::xml_node childAt(pugi::xml_node parent, int index, pugi::xml_node without = {});
// True when `a` comes before `b` in document order.
bool precedes(const NodePath& a, const NodePath& b);

}  // namespace scrivora
