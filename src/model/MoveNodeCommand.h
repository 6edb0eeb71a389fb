#pragma once

#include "model/NodePath.h"

#include <QUndoCommand>

namespace scrivora {

class DocumentModel;

// Takes a node with its subtree out of its place and puts it at another. Each place is the parent's
// path and the index among the parent's children, all counted without the moving node: so counted,
// both places are the same whichever of the two the node stands at, and one pair serves both ways.
class MoveNodeCommand : public QUndoCommand {
public:
    struct Place {
        NodePath parent;
        int index = 0;
    };

    MoveNodeCommand(DocumentModel& model, Place from, Place to)
        : model_(model), from_(std::move(from)), to_(std::move(to)) {}

    void redo() override { move(from_, to_); }
    void undo() override { move(to_, from_); }

private:
    void move(const Place& from, const Place& to);

    DocumentModel& model_;
    Place from_;
    Place to_;
};

}  // namespace scrivora
