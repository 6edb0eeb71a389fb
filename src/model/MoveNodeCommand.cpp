#include "model/MoveNodeCommand.h"

#include "model/DocumentModel.h"

namespace scrivora {

void MoveNodeCommand::move(const Place& from, const Place& to) {
    const pugi::xml_document& dom = model_.xml().dom();
    // The node stands at `from`, a child of that parent: it is in no list the parent's path counts in.
    const pugi::xml_node node = childAt(nodeAt(dom, from.parent), from.index);
    pugi::xml_node parent = nodeAt(dom, to.parent, node);
    const pugi::xml_node before = childAt(parent, to.index, node);
    if (before)
        parent.insert_move_before(node, before);
    else
        parent.append_move(node);
    emit model_.nodeMoved(node);
}

}  // namespace scrivora
