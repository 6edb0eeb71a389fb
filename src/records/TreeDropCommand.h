#pragma once

#include "records/TreeCommandNode.h"
#include "records/TreeDrop.h"

#include <functional>

namespace scrivora {

// Carries out a drop in the tree through the document's model: the dragged element moves, or is
// copied, to where it was dropped, and the tree follows the model. The shown record is stored first,
// as before any tree command, and stays shown; when it cannot be stored nothing moves.
class TreeDropCommand {
public:
    TreeDropCommand(TreeCommandParts parts, std::function<bool()> storeShownRecord)
        : parts_(parts), storeShownRecord_(std::move(storeShownRecord)) {}

    void TreeView1DragDrop(const TreeDrop& drop);

private:
    TreeCommandParts parts_;
    std::function<bool()> storeShownRecord_;
};

}  // namespace scrivora
