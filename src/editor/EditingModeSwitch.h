#pragma once

class QAction;
class QToolButton;

namespace scrivora {

class PanelStatusBar;
class RecordEditor;

// Switches the record editor between editing and read-only mode and shows the mode in the status bar,
// in the caption of the menu command (which names the mode it would switch to) and in its tool button.
class EditingModeSwitch {
public:
    EditingModeSwitch(RecordEditor& editor, PanelStatusBar& statusBar, QAction& menuItem,
                      QToolButton& button);

    // The tool button has already toggled its own pressed state.
    void LockButtonClick();
    void mnu_LockClick();

private:
    RecordEditor& editor_;
    PanelStatusBar& statusBar_;
    QAction& menuItem_;
    QToolButton& button_;
};

}  // namespace scrivora
