#pragma once

#include <QString>

#include <pugixml.hpp>

namespace scrivora {

class XmlDocument;

// Returned for an attribute that does not exist (or when no document is open or no name is given).
inline const QString NoDataMarker = QStringLiteral("<$@no_data@$>");
// Passed as the value to remove an attribute.
inline const QString DeleteAttributeMarker = QStringLiteral("<$@delete_attribute@$>");

// The value of the element's first child node: a record's stored text; empty for an element child.
QString FindContentInXMLData(const XmlDocument& document, pugi::xml_node ItemTitle);

// An element without child nodes reads as empty text, not as NoDataMarker.
QString FindAttributesInXMLData(const XmlDocument& document, pugi::xml_node ItemTitle,
                                const QString& AttribName);

// Ignores an element without child nodes; DeleteAttributeMarker removes the attribute.
void SetAttributeInXMLData(XmlDocument& document, pugi::xml_node ItemTitle, const QString& AttribName,
                           const QString& AttribValue);

// Replaces the element's first child text (creating the text node when the element has no child);
// the counterpart of FindContentInXMLData that storing a record uses.
void setContentInXMLData(XmlDocument& document, pugi::xml_node element, const QString& content);

}  // namespace scrivora
