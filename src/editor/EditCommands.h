#pragma once

namespace scrivora {

class RecordEditor;

// Undo, redo, cut, copy, paste and select all on the record editor, from the Edit menu, the tool bar
// and the editor's own menu alike. What changes the text does nothing while the editor is read-only;
// copying and selecting work in both modes.
class EditCommands {
public:
    explicit EditCommands(RecordEditor& editor) : editor_(editor) {}

    void mnu_UndoClick();
    void mnu_RedoClick();
    void mnu_CutClick();
    void mnu_CopyClick();
    // Pastes with formatting: rich text, plain text or a picture, whatever the clipboard holds.
    void mnu_PasteClick();
    void mnu_rtf_SelectAllClick();

private:
    RecordEditor& editor_;
};

}  // namespace scrivora
