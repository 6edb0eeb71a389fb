#pragma once

#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace scrivora {

// Where a node stands in the tree, told by the titles from the top down to it: what survives a
// document being read again, which makes every node anew.
class TitlePath {
public:
    // Empty for no node.
    static QStringList titlesOf(const QTreeWidgetItem* node);
    // The first node that `titles` lead to; null when they lead nowhere now.
    static QTreeWidgetItem* find(const QTreeWidget& tree, const QStringList& titles);
};

}  // namespace scrivora
