#pragma once

#include <QString>

#include <pugixml.hpp>

namespace scrivora::cli {

// A node's place for a reader: the titles from the top of the tree down to it, joined by " › "; an
// untitled element shows as "<name>" and "(document)" stands for the document element. Very deep nodes
// show only their nearest levels after "…", so that a deep tree's listing stays linear in its size.
QString nodePath(pugi::xml_node element);

}  // namespace scrivora::cli
