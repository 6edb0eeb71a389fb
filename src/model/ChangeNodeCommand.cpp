/*
 * An undo step that reapplies a stored element face, found by path, and announces it through the
 * model's nodeChanged signal.
 */
#include "model/ChangeNodeCommand.h"

#include "model/DocumentModel.h"

#include <utility>

namespace scrivora {

void ChangeNodeCommand::redo() {
    // std::exchange clears made_, so only the first redo, the one QUndoStack::push runs, skips
    // reapplying the change that is already made.
    if (std::exchange(made_, false)) {
        emit model_.nodeChanged(nodeAt(model_.xml().dom(), path_));
        return;
    }
    show(after_);
}

void ChangeNodeCommand::show(const NodeFace& face) {
    const pugi::xml_node element = nodeAt(model_.xml().dom(), path_);
    face.applyTo(element);
    emit model_.nodeChanged(element);
}

}  // namespace scrivora
