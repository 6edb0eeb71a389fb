#pragma once

#include <QList>

class QTreeWidgetItem;

namespace scrivora {

// Deletes `items`, which belong to no tree widget any more, with all their descendants, from the
// deepest level up. QTreeWidgetItem deletes its children from within its own destructor, one stack
// frame per level, so deleting the top of a document 200,000 levels deep would overflow the stack.
void deleteItemTrees(const QList<QTreeWidgetItem*>& items);

}  // namespace scrivora
