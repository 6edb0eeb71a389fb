/*
 * Builds a node's path by walking up from the element to the document element, collecting titles
 * nearest first and reversing them at the end.
 */
#include "cli/NodePath.h"

#include "text/VisibleText.h"

#include <QStringList>

#include <algorithm>

namespace scrivora::cli {

namespace {

constexpr int kShownLevels = 12;

bool isDocumentElement(pugi::xml_node element) {
    return element.parent().type() == pugi::node_document;
}

}  // namespace

QString nodePath(pugi::xml_node element) {
    if (isDocumentElement(element)) return QStringLiteral("(document)");
    const char* ownTitle = element.attribute("title").value();
    QStringList titles{ownTitle[0] != '\0' ? VisibleText::ofLine(QString::fromUtf8(ownTitle))
                                           : QStringLiteral("<%1>").arg(QString::fromUtf8(element.name()))};
    int levels = 1;
    for (pugi::xml_node above = element.parent(); !isDocumentElement(above); above = above.parent()) {
        // The node's own title counts as level 1. When the count reaches 13, "…" is added and the
        // walk stops, so at most 12 levels show. Untitled ancestors still count but are skipped
        // rather than shown as "<name>".
        if (++levels > kShownLevels) {
            titles << QStringLiteral("…");
            break;
        }
        const char* title = above.attribute("title").value();
        if (title[0] != '\0') titles << VisibleText::ofLine(QString::fromUtf8(title));
    }
    std::reverse(titles.begin(), titles.end());
    return titles.join(QStringLiteral(" › "));
}

}  // namespace scrivora::cli
