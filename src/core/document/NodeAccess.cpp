/*
 * Reads and writes an element's text and attributes in an XmlDocument's DOM. Each function does
 * nothing, or returns empty text or NoDataMarker, while the document is inactive. Text lives in
 * the element's first child, and attributes are touched only on elements that have a child.
 */
#include "document/NodeAccess.h"

#include "document/XmlDocument.h"

namespace scrivora {

QString FindContentInXMLData(const XmlDocument& document, pugi::xml_node ItemTitle) {
    if (!document.isActive() || !ItemTitle) return {};
    const pugi::xml_node first = ItemTitle.first_child();
    // A missing first child and an element first child both read as empty, so nested markup never
    // passes for text.
    if (!first || first.type() == pugi::node_element) return {};
    return QString::fromUtf8(first.value());
}

QString FindAttributesInXMLData(const XmlDocument& document, pugi::xml_node ItemTitle,
                                const QString& AttribName) {
    if (!document.isActive() || AttribName.isEmpty()) return NoDataMarker;
    if (!ItemTitle || !ItemTitle.first_child()) return {};
    const pugi::xml_attribute attribute = ItemTitle.attribute(AttribName.toUtf8().constData());
    return attribute ? QString::fromUtf8(attribute.value()) : NoDataMarker;
}

void SetAttributeInXMLData(XmlDocument& document, pugi::xml_node ItemTitle, const QString& AttribName,
                           const QString& AttribValue) {
    if (!document.isActive() || AttribName.isEmpty() || !ItemTitle || !ItemTitle.first_child()) return;
    const QByteArray name = AttribName.toUtf8();
    // Compared by value: storing exactly the marker text removes the attribute instead of writing
    // it.
    if (AttribValue == DeleteAttributeMarker) {
        ItemTitle.remove_attribute(name.constData());
        return;
    }
    pugi::xml_attribute attribute = ItemTitle.attribute(name.constData());
    // A new attribute goes after the element's existing ones.
    if (!attribute) attribute = ItemTitle.append_attribute(name.constData());
    attribute.set_value(AttribValue.toUtf8().constData());
}

void setContentInXMLData(XmlDocument& document, pugi::xml_node element, const QString& content) {
    if (!document.isActive() || !element) return;
    pugi::xml_node first = element.first_child();
    // An empty element gets a text node, so the content has somewhere to go.
    if (!first) first = element.append_child(pugi::node_pcdata);
    if (first.type() == pugi::node_element) return;  // an element has no text value to replace
    first.set_value(content.toUtf8().constData());
}

}  // namespace scrivora
