#include "records/TreeMenuItems.h"

#include "app/TMainForm.h"
#include "crypto/RecordEncryption.h"
#include "records/TreeCommandNode.h"
#include "records/TreeMoveCommands.h"

#include <QAction>
#include <QMenu>

namespace scrivora {

void TreeMenuItems::enableForSelectedNode() {
    const MainFormWidgets& w = form_.widgets();
    RecordTreeItem* node = treeCommandNode(form_);
    for (QAction* item : {w.mnu_tree_AddElement, w.mnu_tree_AddInsideElement, w.mnu_tree_EditNameElement,
                          w.mnu_tree_InsertDateTime, w.mnu_tree_DeleteElement})
        item->setEnabled(node != nullptr);
    const TreeMoveCommands moves(form_);
    w.mnu_tree_MoveUp->setEnabled(node && moves.canMoveUp(node));
    w.mnu_tree_MoveDown->setEnabled(node && moves.canMoveDown(node));
    w.mnu_tree_MoveUpLevel->setEnabled(node && TreeMoveCommands::canMoveUpLevel(node));
    w.mnu_tree_MoveDownLevel->setEnabled(node && moves.canMoveDownLevel(node));
    const RecordEncryption encryption(form_);
    w.mnu_tree_CryptRecord->setEnabled(encryption.canEncrypt());
    w.mnu_tree_ChangePasswordRecord->setEnabled(encryption.canChangePasswordOrDecrypt());
    w.mnu_tree_DeCryptRecord->setEnabled(encryption.canChangePasswordOrDecrypt());
}

void TreeMenuItems::enableAll() {
    for (QAction* item : form_.widgets().PopupMenu_TreeView->actions()) item->setEnabled(true);
}

}  // namespace scrivora
