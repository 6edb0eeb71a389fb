/*
 * Answers each question about a node by looking up its element's model index in the tree at the
 * time of asking, then reading the row model or the view through that index. A null handle gives
 * an invalid index, and from it empty text and icon, a closed-folder picture, no parent or child,
 * a count of zero and false; the setters then do nothing.
 */
#include "records/TreeNode.h"

#include "document/NodeList.h"
#include "records/RecordTree.h"
#include "records/RecordTreeModel.h"

#include <QItemSelectionModel>

namespace scrivora {

QModelIndex TreeNode::index() const {
    return *this ? tree_->indexOf(element_) : QModelIndex();
}

QString TreeNode::text(int) const {
    return index().data().toString();
}

void TreeNode::setText(int, const QString& text) const {
    if (*this) tree_->rows().setLabel(index(), text);
}

bool TreeNode::isRecord() const {
    return isRecordElement(element_);
}

TreePicture TreeNode::picture() const {
    return *this ? tree_->rows().picture(index()) : TreePicture::ClosedFolder;
}

QIcon TreeNode::icon(int) const {
    return index().data(Qt::DecorationRole).value<QIcon>();
}

TreeNode TreeNode::parent() const {
    const QModelIndex above = index().parent();
    return above.isValid() ? TreeNode(tree_, RecordTreeModel::elementOf(above)) : TreeNode();
}

TreeNode TreeNode::child(int row) const {
    const QModelIndex below = *this ? tree_->rows().index(row, 0, index()) : QModelIndex();
    return below.isValid() ? TreeNode(tree_, RecordTreeModel::elementOf(below)) : TreeNode();
}

int TreeNode::childCount() const {
    return *this ? tree_->rows().rowCount(index()) : 0;
}

int TreeNode::indexOfChild(const TreeNode& child) const {
    // Nodes compare by element, so a row is given only for a direct child, and -1 for any other
    // node.
    return child.parent() == *this ? child.index().row() : -1;
}

bool TreeNode::isExpanded() const {
    return *this && tree_->isExpanded(index());
}

void TreeNode::setExpanded(bool expanded) const {
    if (*this) const_cast<RecordTree*>(tree_)->setExpanded(index(), expanded);
}

bool TreeNode::isSelected() const {
    return *this && tree_->selectionModel()->isSelected(index());
}

}  // namespace scrivora
