/*
 * Puts the record editor into read-only mode through its mode switch. An editor that is already
 * read-only returns at once.
 */
#include "window/EditorLock.h"

#include "window/MainFormWidgets.h"
#include "editor/EditingModeSwitch.h"
#include "editor/RecordEditor.h"

namespace scrivora {

void lockEditor(const MainFormWidgets& widgets) {
    if (widgets.RichEdit_Content->isReadOnly()) return;
    EditingModeSwitch(*widgets.RichEdit_Content, *widgets.StatusBar1, *widgets.mnu_Lock, *widgets.LockButton)
        .mnu_LockClick();
}

}  // namespace scrivora
