/*
 * Sets which tree menu items are enabled. The editing items follow whether there is a command
 * node, the move items ask TreeMoveCommands about that node, and the encryption items ask the
 * record encryption. enableAll turns every action of the tree's popup menu back on.
 */
#include "records/TreeMenuItems.h"

#include "encryption/RecordEncryption.h"
#include "records/TreeMoveCommands.h"
#include "window/MainFormWidgets.h"

#include <QAction>
#include <QMenu>

namespace scrivora {

void TreeMenuItems::enableForSelectedNode() {
    const MainFormWidgets& w = widgets_;
    TreeNode node = treeCommandNode(parts_);
    for (QAction* item : {w.mnu_tree_AddElement, w.mnu_tree_AddInsideElement, w.mnu_tree_EditNameElement,
                          w.mnu_tree_InsertDateTime, w.mnu_tree_DeleteElement, w.mnu_tree_LinksToRecord})
        item->setEnabled(node != nullptr);
    const TreeMoveCommands moves(parts_);
    // node is tested first, so the move checks are never given a null node.
    w.mnu_tree_MoveUp->setEnabled(node && moves.canMoveUp(node));
    w.mnu_tree_MoveDown->setEnabled(node && moves.canMoveDown(node));
    w.mnu_tree_MoveUpLevel->setEnabled(node && TreeMoveCommands(parts_).canMoveUpLevel(node));
    w.mnu_tree_MoveDownLevel->setEnabled(node && moves.canMoveDownLevel(node));
    // The encryption items ignore the command node here and depend only on the encryption's own
    // checks.
    w.mnu_tree_CryptRecord->setEnabled(encryption_.canEncrypt());
    w.mnu_tree_ChangePasswordRecord->setEnabled(encryption_.canChangePasswordOrDecrypt());
    w.mnu_tree_DeCryptRecord->setEnabled(encryption_.canChangePasswordOrDecrypt());
}

void TreeMenuItems::enableAll() {
    for (QAction* item : widgets_.PopupMenu_TreeView->actions()) item->setEnabled(true);
}

}  // namespace scrivora
