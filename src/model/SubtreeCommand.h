#pragma once

#include "model/NodePath.h"

#include <QUndoCommand>
#include <QVariant>

#include <pugixml.hpp>

namespace scrivora {

class DocumentModel;

// Puts a subtree into the document or takes it out: adding an element and deleting one are the same
// step run in opposite directions. The subtree is kept in a document of its own while it is out, so
// that putting it back restores every attribute, text and descendant to the byte.
class SubtreeCommand : public QUndoCommand {
public:
    enum class Direction { Insert, Remove };

    // Insert: `subtree` is copied in as child number `index` of the node at `parentPath`.
    // Remove: the child number `index` of that node is taken out; `subtree` is ignored.
    SubtreeCommand(DocumentModel& model, Direction direction, NodePath parentPath, int index,
                   pugi::xml_node subtree = {});

    void redo() override;
    void undo() override;

private:
    void put();
    void take();

    DocumentModel& model_;
    Direction direction_;
    NodePath parentPath_;
    int index_;
    pugi::xml_document held_;
    // What the view left with the subtree when it last went out.
    QVariant note_;
};

}  // namespace scrivora
