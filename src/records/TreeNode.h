#pragma once

#include "records/TreePicture.h"

#include <QIcon>
#include <QModelIndex>
#include <QString>

#include <pugixml.hpp>

#include <cstddef>

namespace scrivora {

class RecordTree;

// A node of the record tree as its users name it: the element it shows, asked of the tree's rows when
// needed. Nothing is kept per node; a handle is made and dropped freely, and stays valid while its
// element stands in the document. It reads like a pointer (`node->element()`, `if (node)`), so that
// code naming nodes needs no other form for a node that is not there.
class TreeNode {
public:
    TreeNode() = default;
    TreeNode(std::nullptr_t) {}
    TreeNode(const RecordTree* tree, pugi::xml_node element) : tree_(tree), element_(element) {}

    const TreeNode* operator->() const { return this; }
    explicit operator bool() const { return tree_ && element_; }
    bool operator==(const TreeNode& other) const { return element_ == other.element_; }

    pugi::xml_node element() const { return element_; }
    QModelIndex index() const;
    QString text(int column = 0) const;
    // Shows `text` as the label without renaming the element.
    void setText(int column, const QString& text) const;
    bool isRecord() const;
    TreePicture picture() const;
    QIcon icon(int column = 0) const;
    // Null for a node on the top level.
    TreeNode parent() const;
    TreeNode child(int row) const;
    int childCount() const;
    int indexOfChild(const TreeNode& child) const;
    bool isExpanded() const;
    void setExpanded(bool expanded) const;
    bool isSelected() const;

private:
    const RecordTree* tree_ = nullptr;
    pugi::xml_node element_;
};

}  // namespace scrivora
