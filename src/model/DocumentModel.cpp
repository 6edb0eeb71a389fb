/*
 * Turns edits of the XML tree into named QUndoCommand steps on one undo stack. Each edit method
 * locates places by pathOf and builds a SubtreeCommand, MoveNodeCommand, ChangeNodeCommand or
 * PasswordCommand for them. QUndoStack::push runs the step's redo, so the tree holds the change
 * once push returns. Step names are message keys such as "sStepAdd". The inserting methods return
 * the new node by reading it back from the parent at the index they used.
 */
#include "model/DocumentModel.h"

#include "model/ChangeNodeCommand.h"
#include "model/MoveNodeCommand.h"
#include "model/NodePath.h"
#include "model/PasswordCommand.h"
#include "model/SubtreeCommand.h"

namespace scrivora {

namespace {

int indexAmongSiblings(pugi::xml_node node) {
    return pathOf(node).back();
}

// Counts every child node, text nodes included, leaving out `without`. With the default null node,
// nothing is left out.
int childCount(pugi::xml_node parent, pugi::xml_node without = {}) {
    int count = 0;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child != without) ++count;
    return count;
}

// A node counts as within itself, so moveTo also refuses to move a node into itself.
bool isWithin(pugi::xml_node node, pugi::xml_node ancestor) {
    for (pugi::xml_node above = node; above; above = above.parent())
        if (above == ancestor) return true;
    return false;
}

// Removes uid from the element and every element below it, so a copy does not carry its source's
// uid values.
void dropIdentities(pugi::xml_node element) {
    element.remove_attribute("uid");
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) dropIdentities(child);
}

QUndoCommand* named(QUndoCommand* step, const QString& name) {
    step->setText(name);
    return step;
}

}  // namespace

DocumentModel::DocumentModel(XmlDocument& xml, SecretText& password, QObject* parent)
    : QObject(parent), xml_(xml), password_(password) {
    // QUndoStack drops the oldest steps once more than HistoryLimit are kept.
    steps_.setUndoLimit(HistoryLimit);
}

void DocumentModel::startHistory() {
    steps_.clear();
    steps_.setClean();
}

pugi::xml_node DocumentModel::appendElement(pugi::xml_node parent, const QString& name, const QString& title,
                                            const QString* text) {
    // The element is built in a scratch document and handed to the step to insert. The index is
    // taken before the push: with three children it is 3, and childAt(parent, 3) is then read
    // back.
    pugi::xml_document built;
    pugi::xml_node element = built.append_child(name.toUtf8().constData());
    element.append_attribute("title").set_value(title.toUtf8().constData());
    if (text) element.append_child(pugi::node_pcdata).set_value(text->toUtf8().constData());
    const int index = childCount(parent);
    steps_.push(named(new SubtreeCommand(*this, SubtreeCommand::Direction::Insert, pathOf(parent), index, element),
                      QStringLiteral("sStepAdd")));
    return childAt(parent, index);
}

void DocumentModel::removeElement(pugi::xml_node element) {
    steps_.push(named(new SubtreeCommand(*this, SubtreeCommand::Direction::Remove, pathOf(element.parent()),
                                         indexAmongSiblings(element)),
                      QStringLiteral("sStepDelete")));
}

void DocumentModel::moveBefore(pugi::xml_node node, pugi::xml_node destination) {
    // A null destination makes no step.
    if (!destination) return;
    moveTo(node, destination.parent(), pathOf(destination, node).back());
}

void DocumentModel::moveToEnd(pugi::xml_node node, pugi::xml_node parent) {
    // Counting without node means that moving the last of three children to its own parent's end
    // gives index 2, the place it has, and moveTo adds no step.
    moveTo(node, parent, childCount(parent, node));
}

// The index counts the parent's children without `node`.
void DocumentModel::moveTo(pugi::xml_node node, pugi::xml_node parent, int index) {
    // Null nodes, or a parent that is node or lies below it, make no step.
    if (!node || !parent || isWithin(parent, node)) return;
    const MoveNodeCommand::Place from{pathOf(node.parent()), indexAmongSiblings(node)};
    const MoveNodeCommand::Place to{pathOf(parent, node), index};
    if (to.parent == from.parent && to.index == from.index) return;
    steps_.push(named(new MoveNodeCommand(*this, from, to), QStringLiteral("sStepMove")));
}

pugi::xml_node DocumentModel::copyTo(pugi::xml_node node, pugi::xml_node parent, pugi::xml_node before) {
    if (!node || !parent) return {};
    pugi::xml_document built;
    // The copy is made in a scratch document and stripped of every uid before the step inserts it.
    dropIdentities(built.append_copy(node));
    // With `before`, the copy takes before's index and so lands ahead of it; without it, the copy
    // goes last.
    const int index = before ? indexAmongSiblings(before) : childCount(parent);
    steps_.push(named(new SubtreeCommand(*this, SubtreeCommand::Direction::Insert, pathOf(parent), index,
                                         built.first_child()),
                      QStringLiteral("sStepCopy")));
    return childAt(parent, index);
}

pugi::xml_node DocumentModel::insertSubtree(pugi::xml_node subtree, pugi::xml_node parent,
                                            const QString& stepName) {
    // Null input makes no step and returns a null node.
    if (!subtree || !parent) return {};
    const int index = childCount(parent);
    steps_.push(named(new SubtreeCommand(*this, SubtreeCommand::Direction::Insert, pathOf(parent), index, subtree),
                      stepName));
    return childAt(parent, index);
}

void DocumentModel::changeElement(pugi::xml_node element, const std::function<void(pugi::xml_node)>& change,
                                  const QString& stepName) {
    if (!element) return;
    // The change is made at once on the live element, between two snapshots of its face.
    NodeFace before = NodeFace::of(element);
    change(element);
    NodeFace after = NodeFace::of(element);
    // An edit that leaves the face as it was makes no step; otherwise the pushed command's first
    // redo only signals the change.
    if (after == before) return;
    steps_.push(named(new ChangeNodeCommand(*this, pathOf(element), std::move(before), std::move(after)), stepName));
}

// Each child is taken out and put in as a step of its own, so that whoever follows the signals sees
// the nodes go and come as when they are deleted and added one by one.
void DocumentModel::replaceContent(pugi::xml_node replacement, const QString& stepName) {
    const pugi::xml_node root = xml_.documentElement();
    if (!root || !replacement) return;
    // The macro makes the whole replacement a single undo step.
    steps_.beginMacro(stepName);
    while (root.last_child()) removeElement(root.last_child());
    int index = 0;
    // The replacement's children go in at 0, 1, 2 and so on, in their order.
    for (pugi::xml_node child = replacement.first_child(); child; child = child.next_sibling())
        steps_.push(
            new SubtreeCommand(*this, SubtreeCommand::Direction::Insert, pathOf(root), index++, child));
    // All root attributes are removed and the replacement's copied in. If that leaves them as they
    // were, changeElement adds no step.
    changeElement(root, [replacement](pugi::xml_node element) {
        while (element.first_attribute()) element.remove_attribute(element.first_attribute());
        for (pugi::xml_attribute attribute : replacement.attributes())
            element.append_attribute(attribute.name()).set_value(attribute.value());
    });
    steps_.endMacro();
}

void DocumentModel::setDocumentPassword(QStringView password) {
    // Setting the password already in use makes no step.
    if (password_ == password) return;
    steps_.push(named(new PasswordCommand(password_, password), QStringLiteral("sStepDocumentPassword")));
}

}  // namespace scrivora
