#include "records/TreeDropCommand.h"

#include "model/DocumentModel.h"

namespace scrivora {

void TreeDropCommand::TreeView1DragDrop(const TreeDrop& drop) {
    DocumentModel& model = parts_.model;
    if (!model.xml().isActive() || !drop.node || !drop.parent || !storeShownRecord_()) return;
    // The place is the destination's element, as for the menu commands, not its neighbour in the XML.
    if (drop.copy)
        model.copyTo(drop.node, drop.before ? drop.before.parent() : drop.parent, drop.before);
    else if (drop.before)
        model.moveBefore(drop.node, drop.before);
    else
        model.moveToEnd(drop.node, drop.parent);
}

}  // namespace scrivora
