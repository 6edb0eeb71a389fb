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

int childCount(pugi::xml_node parent) {
    int count = 0;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) ++count;
    return count;
}

}  // namespace

DocumentModel::DocumentModel(XmlDocument& xml, SecretText& password, QObject* parent)
    : QObject(parent), xml_(xml), password_(password) {
    steps_.setUndoLimit(HistoryLimit);
}

void DocumentModel::startHistory() {
    steps_.clear();
    steps_.setClean();
}

pugi::xml_node DocumentModel::appendElement(pugi::xml_node parent, const QString& name, const QString& title,
                                            const QString* text) {
    pugi::xml_document built;
    pugi::xml_node element = built.append_child(name.toUtf8().constData());
    element.append_attribute("title").set_value(title.toUtf8().constData());
    if (text) element.append_child(pugi::node_pcdata).set_value(text->toUtf8().constData());
    const int index = childCount(parent);
    steps_.push(new SubtreeCommand(*this, SubtreeCommand::Direction::Insert, pathOf(parent), index, element));
    return childAt(parent, index);
}

void DocumentModel::removeElement(pugi::xml_node element) {
    steps_.push(new SubtreeCommand(*this, SubtreeCommand::Direction::Remove, pathOf(element.parent()),
                                   indexAmongSiblings(element)));
}

void DocumentModel::moveBefore(pugi::xml_node node, pugi::xml_node destination) {
    if (!node || !destination || !destination.parent()) return;
    // Nothing moves into itself.
    for (pugi::xml_node above = destination; above; above = above.parent())
        if (above == node) return;
    const MoveNodeCommand::Place from{pathOf(node.parent()), indexAmongSiblings(node)};
    const MoveNodeCommand::Place to{pathOf(destination.parent(), node), pathOf(destination, node).back()};
    steps_.push(new MoveNodeCommand(*this, from, to));
}

void DocumentModel::changeElement(pugi::xml_node element, const std::function<void(pugi::xml_node)>& change) {
    if (!element) return;
    NodeFace before = NodeFace::of(element);
    change(element);
    NodeFace after = NodeFace::of(element);
    if (after == before) return;
    steps_.push(new ChangeNodeCommand(*this, pathOf(element), std::move(before), std::move(after)));
}

// Each child is taken out and put in as a step of its own, so that whoever follows the signals sees
// the nodes go and come as when they are deleted and added one by one.
void DocumentModel::replaceContent(pugi::xml_node replacement, const QString& stepName) {
    const pugi::xml_node root = xml_.documentElement();
    if (!root || !replacement) return;
    steps_.beginMacro(stepName);
    while (root.last_child()) removeElement(root.last_child());
    int index = 0;
    for (pugi::xml_node child = replacement.first_child(); child; child = child.next_sibling())
        steps_.push(
            new SubtreeCommand(*this, SubtreeCommand::Direction::Insert, pathOf(root), index++, child));
    changeElement(root, [replacement](pugi::xml_node element) {
        while (element.first_attribute()) element.remove_attribute(element.first_attribute());
        for (pugi::xml_attribute attribute : replacement.attributes())
            element.append_attribute(attribute.name()).set_value(attribute.value());
    });
    steps_.endMacro();
}

void DocumentModel::setDocumentPassword(QStringView password) {
    if (password_ == password) return;
    steps_.push(new PasswordCommand(password_, password));
}

}  // namespace scrivora
