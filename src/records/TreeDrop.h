#pragma once

class QTreeWidgetItem;

namespace scrivora {

class RecordTreeItem;

// Where a node dragged in the tree is to go: among the children of `parent` (null: the top level),
// just before `before`, or last when `before` is null; copied instead of moved when `copy` is set.
struct TreeDrop {
    RecordTreeItem* node = nullptr;
    QTreeWidgetItem* parent = nullptr;
    RecordTreeItem* before = nullptr;
    bool copy = false;
};

}  // namespace scrivora
