/*
 * Forwards edit commands to the record editor, first checking editability for those that change
 * text.
 */
#include "editor/EditCommands.h"

#include "editor/RecordEditor.h"

namespace scrivora {

void EditCommands::mnu_UndoClick() {
    if (!editor_.isEditable()) return;
    editor_.undoStep();
}

void EditCommands::mnu_RedoClick() {
    if (!editor_.isEditable()) return;
    editor_.redoStep();
}

void EditCommands::mnu_CutClick() {
    if (!editor_.isEditable()) return;
    editor_.cut();
}

// Copy and select all skip the check, since neither changes the text.
void EditCommands::mnu_CopyClick() {
    editor_.copy();
}

void EditCommands::mnu_PasteClick() {
    if (!editor_.isEditable()) return;
    editor_.paste();
}

void EditCommands::mnu_rtf_SelectAllClick() {
    editor_.selectAll();
}

}  // namespace scrivora
