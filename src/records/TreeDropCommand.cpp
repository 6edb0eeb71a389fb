#include "records/TreeDropCommand.h"

#include "model/DocumentModel.h"
#include "records/RecordTreeItem.h"

namespace scrivora {

void TreeDropCommand::TreeView1DragDrop(const TreeDrop& drop) {
    DocumentModel& model = parts_.model;
    if (!model.xml().isActive() || !drop.node->element() || !storeShownRecord_()) return;
    const pugi::xml_node parent =
        drop.parent ? static_cast<RecordTreeItem*>(drop.parent)->element() : model.xml().documentElement();
    const pugi::xml_node before = drop.before ? drop.before->element() : pugi::xml_node();
    if (!parent || (drop.before && !before)) return;
    // The place is the destination's element, as for the menu commands, not its neighbour in the XML.
    if (drop.copy)
        model.copyTo(drop.node->element(), before ? before.parent() : parent, before);
    else if (before)
        model.moveBefore(drop.node->element(), before);
    else
        model.moveToEnd(drop.node->element(), parent);
}

}  // namespace scrivora
