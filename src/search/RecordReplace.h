#pragma once

namespace scrivora {

class RecordEditor;
class UserDialogs;

// Replace in the shown record: opens the editor's replace dialog with the selected text to find and
// moves the caret to the start, so that the first find starts at the top of the record.
class RecordReplace {
public:
    RecordReplace(RecordEditor& editor, UserDialogs& dialogs) : editor_(editor), dialogs_(dialogs) {}

    // Does nothing while the editor is read-only.
    void ReplaceButtonClick();

private:
    RecordEditor& editor_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
