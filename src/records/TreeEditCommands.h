#pragma once

#include "records/TreeCommandNode.h"

#include <QString>

#include <pugixml.hpp>

namespace scrivora {

class TreeNode;

// The tree's commands that add, rename and delete document elements, and open or close the whole
// tree. Each changes the document through its model, which the tree follows, so that every node keeps
// showing the element it is linked to. None of them selects or shows another record.
class TreeEditCommands {
public:
    explicit TreeEditCommands(TreeCommandParts parts) : parts_(parts) {}

    // Adds a record or a container beside the selected element.
    void mnu_tree_AddElementClick();
    // Adds a record or a container inside the selected container; beside a record, since records
    // never hold other elements.
    void mnu_tree_AddInsideElementClick();
    void mnu_tree_EditNameElementClick();
    // Renames the selected element to the current date and time.
    void mnu_tree_InsertDateTimeClick();
    // An element that holds the document's last `section` is kept, with a message: the document could
    // not be opened again without one.
    void mnu_tree_DeleteElementClick();
    void mnu_tree_ExpandAllClick();
    void mnu_tree_CollapseAllClick();
    // A confirmed in-place edit: the new title is stored exactly as typed, but only into an element
    // whose title is not empty.
    void TreeView1Edited(TreeNode node, const QString& S);

private:
    // Makes the new element, with its title and, for a record, its first text, at the end of `parent`.
    void appendNewElement(pugi::xml_node parent, const QString& name);
    // Both questions of deleting; a container with more than one child node is asked about twice.
    bool confirmDeletion(pugi::xml_node element);

    TreeCommandParts parts_;
};

}  // namespace scrivora
