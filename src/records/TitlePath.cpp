#include "records/TitlePath.h"

#include <QTreeWidget>

namespace scrivora {

namespace {

QTreeWidgetItem* childTitled(QTreeWidgetItem* parent, const QString& title) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == title) return parent->child(i);
    return nullptr;
}

}  // namespace

QStringList TitlePath::titlesOf(const QTreeWidgetItem* node) {
    QStringList titles;
    for (; node; node = node->parent()) titles.prepend(node->text(0));
    return titles;
}

QTreeWidgetItem* TitlePath::find(const QTreeWidget& tree, const QStringList& titles) {
    QTreeWidgetItem* node = tree.invisibleRootItem();
    for (const QString& title : titles)
        if (!(node = childTitled(node, title))) return nullptr;
    return node == tree.invisibleRootItem() ? nullptr : node;
}

}  // namespace scrivora
