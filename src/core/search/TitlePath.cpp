/*
 * Collects the title attributes of a node and its element ancestors into one path.
 */
#include "search/TitlePath.h"

#include <QStringList>

namespace scrivora {

QString titlePath(pugi::xml_node element) {
    QStringList titles;
    for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent()) {
        const char* title = node.attribute("title").value();
        // Prepending while climbing to the parent puts the topmost title first.
        if (title[0] != '\0') titles.prepend(QString::fromUtf8(title));
    }
    return titles.join(QStringLiteral(" › "));
}

}  // namespace scrivora
