/*
 * Moves one subtree between the document and a held copy. Put copies the held subtree into place
 * and empties the holder; take copies the node into the holder and removes it. Both find the
 * parent again by its path.
 */
#include "model/SubtreeCommand.h"

#include "model/DocumentModel.h"

namespace scrivora {

SubtreeCommand::SubtreeCommand(DocumentModel& model, Direction direction, NodePath parentPath, int index,
                               pugi::xml_node subtree)
    : model_(model), direction_(direction), parentPath_(std::move(parentPath)), index_(index) {
    if (direction_ == Direction::Insert) held_.append_copy(subtree);
}

void SubtreeCommand::redo() {
    direction_ == Direction::Insert ? put() : take();
}

void SubtreeCommand::undo() {
    direction_ == Direction::Insert ? take() : put();
}

void SubtreeCommand::put() {
    pugi::xml_node parent = nodeAt(model_.xml().dom(), parentPath_);
    const pugi::xml_node before = childAt(parent, index_);
    const pugi::xml_node source = held_.first_child();
    // An index at or past the end of the parent's children gives a null `before`, so the copy goes
    // last.
    const pugi::xml_node inserted = before ? parent.insert_copy_before(source, before) : parent.append_copy(source);
    held_.reset();
    emit model_.nodeInserted(inserted);
    emit model_.subtreeReturned(inserted, note_);
}

void SubtreeCommand::take() {
    pugi::xml_node parent = nodeAt(model_.xml().dom(), parentPath_);
    const pugi::xml_node node = childAt(parent, index_);
    // Cleared before each departure, so a view that leaves nothing does not get an older note
    // back.
    note_.clear();
    emit model_.subtreeLeaving(node, note_);
    emit model_.nodeRemoving(node);
    held_.reset();
    held_.append_copy(node);
    parent.remove_child(node);
}

}  // namespace scrivora
