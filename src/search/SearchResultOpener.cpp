#include "search/SearchResultOpener.h"

#include "records/RecordTree.h"

#include <QTreeWidgetItemIterator>

namespace scrivora {

bool SearchResultOpener::selectNode(int nodeIndex) {
    if (nodeIndex < 0) return false;
    QTreeWidgetItemIterator node(&tree_);
    for (int index = 0; *node && index < nodeIndex; ++index) ++node;
    if (!*node) return false;
    tree_.setCurrentItem(*node);
    tree_.scrollToItem(*node);
    tree_.setFocus();
    return true;
}

}  // namespace scrivora
