/*
 * Turns a node into the list of titles from the top down to it by walking up its parents, and
 * turns such a list back into a node by matching titles level by level down through the tree's
 * model.
 */
#include "records/TitlePath.h"

#include "records/RecordTree.h"

namespace scrivora {

QStringList TitlePath::titlesOf(TreeNode node) {
    QStringList titles;
    // Prepending while climbing puts the top-level title first.
    for (; node; node = node.parent()) titles.prepend(node.text());
    return titles;
}

TreeNode TitlePath::find(const RecordTree& tree, const QStringList& titles) {
    const RecordTreeModel& rows = tree.rows();
    QModelIndex node;
    for (const QString& title : titles) {
        // Only the first exact match among the current node's rows is kept, so duplicate titles
        // resolve to the earliest row. An empty list leaves the index invalid and gives a null
        // node.
        const QModelIndexList found = rows.match(rows.index(0, 0, node), Qt::DisplayRole, title, 1, Qt::MatchExactly);
        if (found.isEmpty()) return {};
        node = found.first();
    }
    return node.isValid() ? tree.nodeOf(RecordTreeModel::elementOf(node)) : TreeNode();
}

}  // namespace scrivora
