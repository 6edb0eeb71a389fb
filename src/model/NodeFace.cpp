/*
 * Reads an element's attributes and its leading text into a face, and writes a face back onto an
 * element. A step takes the face before and after a change, then applies one or the other to undo
 * or redo it.
 */
#include "model/NodeFace.h"

namespace scrivora {

namespace {

// Any node that is not an element counts as text here, so CDATA or a comment standing first is
// read and written through its value as well.
bool isText(pugi::xml_node node) {
    return node && node.type() != pugi::node_element;
}

void applyText(pugi::xml_node element, const std::optional<QByteArray>& text) {
    pugi::xml_node first = element.first_child();
    if (!text) {
        // Only a text that the change itself created can be missing from the face before it.
        if (isText(first)) element.remove_child(first);
        return;
    }
    // An element with no children gets a new text child. When an element comes first it is kept,
    // and the face's text is not written.
    if (!first) first = element.append_child(pugi::node_pcdata);
    if (isText(first)) first.set_value(text->constData());
}

}  // namespace

NodeFace NodeFace::of(pugi::xml_node element) {
    NodeFace face;
    for (const pugi::xml_attribute& attribute : element.attributes())
        face.attributes.emplace_back(attribute.name(), attribute.value());
    const pugi::xml_node first = element.first_child();
    if (isText(first)) face.text = QByteArray(first.value());
    return face;
}

void NodeFace::applyTo(pugi::xml_node element) const {
    while (element.first_attribute()) element.remove_attribute(element.first_attribute());
    for (const auto& [name, value] : attributes)
        element.append_attribute(name.constData()).set_value(value.constData());
    applyText(element, text);
}

}  // namespace scrivora
