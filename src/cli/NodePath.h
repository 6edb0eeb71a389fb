#pragma once

#include <QString>

#include <pugixml.hpp>

namespace scrivora::cli {

// A node's place for a reader: the titles from the top of the tree down to it, joined by " › "; an
// untitled element shows as "<name>" and "(document)" stands for the document element. Very deep nodes
// show only their nearest levels after "…", so that a deep tree's listing stays linear in its size.
// Control characters in titles, tab and line end too, are visible escapes: a path is one line, safe to
// print on a terminal.
QString nodePath(pugi::xml_node element);

}  // namespace scrivora::cli
