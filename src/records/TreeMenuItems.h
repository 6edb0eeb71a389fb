#pragma once

#include "records/TreeCommandNode.h"

class QMenu;

namespace scrivora {

class RecordEncryption;
struct MainFormWidgets;

// The items of the tree's menu, enabled only where their command would act on the selected node: no
// node commands without a node, no move the node cannot make, and encrypt, change password and decrypt
// only for a record in the state each needs.
class TreeMenuItems {
public:
    TreeMenuItems(const MainFormWidgets& widgets, TreeCommandParts parts, const RecordEncryption& encryption)
        : widgets_(widgets), parts_(parts), encryption_(encryption) {}

    // Before the menu opens.
    void enableForSelectedNode();
    // Once it has closed, so that nothing outside the menu finds an item left disabled.
    void enableAll();

private:
    const MainFormWidgets& widgets_;
    TreeCommandParts parts_;
    const RecordEncryption& encryption_;
};

}  // namespace scrivora
