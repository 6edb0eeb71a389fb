#pragma once

#include <functional>

class QAction;
class QToolButton;

namespace scrivora {

class PanelStatusBar;
class RecordEditor;

// Switches the record editor between editing and read-only mode and shows the mode in the status bar,
// in the caption of the menu command (which names the mode it would switch to) and in its tool button.
// Leaving editing mode first stores the shown record through `storeShownRecord`, since a read-only
// record is never stored; where that store is refused the editor stays in editing mode, edits and all.
class EditingModeSwitch {
public:
    EditingModeSwitch(RecordEditor& editor, PanelStatusBar& statusBar, QAction& menuItem,
                      QToolButton& button, std::function<bool()> storeShownRecord = {});

    // The tool button has already toggled its own pressed state; it is set to the mode reached.
    void LockButtonClick();
    void mnu_LockClick();

private:
    void switchMode();

    RecordEditor& editor_;
    PanelStatusBar& statusBar_;
    QAction& menuItem_;
    QToolButton& button_;
    std::function<bool()> storeShownRecord_;
};

}  // namespace scrivora
