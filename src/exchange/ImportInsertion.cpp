/*
 * Adds a copy of an imported tree to the open document, choosing the container from the target and
 * naming the copy a section when it lands at the top level.
 */
#include "exchange/ImportInsertion.h"

#include "exchange/ImportedTree.h"
#include "model/DocumentModel.h"

#include <QString>

#include <string_view>

namespace scrivora {

pugi::xml_node insertImportedTree(DocumentModel& model, pugi::xml_node target, const ImportedTree& tree) {
    const pugi::xml_node top = model.xml().documentElement();
    pugi::xml_node container = target ? target : top;
    // A record target sends the tree to that record's own container.
    if (std::string_view(container.name()) == "item") container = container.parent();
    // Containers at the top level are sections, as the program's own are.
    pugi::xml_document built;
    pugi::xml_node root = built.append_copy(tree.root());
    if (container == top) root.set_name("section");
    return model.insertSubtree(root, container, QStringLiteral("sStepImport"));
}

}  // namespace scrivora
