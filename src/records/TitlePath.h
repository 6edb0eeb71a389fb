#pragma once

#include "records/TreeNode.h"

#include <QStringList>

namespace scrivora {

class RecordTree;

// Where a node stands in the tree, told by the titles from the top down to it: what survives a
// document being read again, which makes every node anew.
class TitlePath {
public:
    // Empty for no node.
    static QStringList titlesOf(TreeNode node);
    // The first node that `titles` lead to; null when they lead nowhere now.
    static TreeNode find(const RecordTree& tree, const QStringList& titles);
};

}  // namespace scrivora
