#pragma once

namespace scrivora {

class TMainForm;

// The items of the tree's menu, enabled only where their command would act on the selected node: no
// node commands without a node, no move the node cannot make, and encrypt, change password and decrypt
// only for a record in the state each needs.
class TreeMenuItems {
public:
    explicit TreeMenuItems(TMainForm& form) : form_(form) {}

    // Before the menu opens.
    void enableForSelectedNode();
    // Once it has closed, so that nothing outside the menu finds an item left disabled.
    void enableAll();

private:
    TMainForm& form_;
};

}  // namespace scrivora
