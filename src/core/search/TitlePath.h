#pragma once

#include <QString>

#include <pugixml.hpp>

namespace scrivora {

// A node's titles from the top of the tree down to it, joined by " › "; untitled elements above it
// (the document element among them) are left out.
QString titlePath(pugi::xml_node element);

}  // namespace scrivora
