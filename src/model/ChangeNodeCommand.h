#pragma once

#include "model/NodeFace.h"
#include "model/NodePath.h"

#include <QUndoCommand>

namespace scrivora {

class DocumentModel;

// A change of one element's attributes or text (a rename, tags, a stored record, its encryption),
// kept as the element's face before and after it.
class ChangeNodeCommand : public QUndoCommand {
public:
    // The change has already been made when the step is pushed: its first redo only announces it.
    ChangeNodeCommand(DocumentModel& model, NodePath path, NodeFace before, NodeFace after)
        : model_(model), path_(std::move(path)), before_(std::move(before)), after_(std::move(after)) {}

    void redo() override;
    void undo() override { show(before_); }

private:
    void show(const NodeFace& face);

    DocumentModel& model_;
    NodePath path_;
    NodeFace before_;
    NodeFace after_;
    bool made_ = true;
};

}  // namespace scrivora
