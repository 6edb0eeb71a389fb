#pragma once

#include <pugixml.hpp>

namespace scrivora {

class DocumentModel;
class ImportedTree;

// Puts an imported tree into the open document as one step that Undo takes back whole: into
// `target` when it is a container, beside it (at the end of its container) when it is a record, at
// the top level when there is none. Returns the container put in.
pugi::xml_node insertImportedTree(DocumentModel& model, pugi::xml_node target, const ImportedTree& tree);

}  // namespace scrivora
