/*
 * Toggles the editor between editing and read-only mode. It then shows the new mode in the status
 * bar's mode panel and in the menu caption, each picking its message by the mode just reached.
 */
#include "editor/EditingModeSwitch.h"

#include "window/PanelStatusBar.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"

#include <QAction>
#include <QToolButton>

namespace scrivora {

EditingModeSwitch::EditingModeSwitch(RecordEditor& editor, PanelStatusBar& statusBar, QAction& menuItem,
                                     QToolButton& button, std::function<bool()> storeShownRecord)
    : editor_(editor), statusBar_(statusBar), menuItem_(menuItem), button_(button),
      storeShownRecord_(std::move(storeShownRecord)) {}

// The button's own toggle is put right whether or not the mode changed.
void EditingModeSwitch::LockButtonClick() {
    mnu_LockClick();
}

void EditingModeSwitch::mnu_LockClick() {
    switchMode();
    button_.setChecked(editor_.isReadOnly());
}

void EditingModeSwitch::switchMode() {
    // Only leaving editing mode stores the record. A refused store returns before anything
    // changes, and with no callback set the switch always goes through.
    if (!editor_.isReadOnly() && storeShownRecord_ && !storeShownRecord_()) return;
    const bool readOnly = !editor_.isReadOnly();
    editor_.setEditable(!readOnly);
    statusBar_.setPanelText(
        PanelStatusBar::ModePanel,
        Messages::text(readOnly ? QStringLiteral("string0004") : QStringLiteral("string0003")));
    menuItem_.setText(Messages::text(readOnly ? QStringLiteral("string0006") : QStringLiteral("string0005")));
}

}  // namespace scrivora
