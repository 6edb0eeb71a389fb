#include "editor/EditingModeSwitch.h"

#include "window/PanelStatusBar.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"

#include <QAction>
#include <QToolButton>

namespace scrivora {

EditingModeSwitch::EditingModeSwitch(RecordEditor& editor, PanelStatusBar& statusBar, QAction& menuItem,
                                     QToolButton& button)
    : editor_(editor), statusBar_(statusBar), menuItem_(menuItem), button_(button) {}

void EditingModeSwitch::LockButtonClick() {
    const bool readOnly = !editor_.isReadOnly();
    editor_.setEditable(!readOnly);
    statusBar_.setPanelText(
        PanelStatusBar::ModePanel,
        Messages::text(readOnly ? QStringLiteral("string0004") : QStringLiteral("string0003")));
    menuItem_.setText(Messages::text(readOnly ? QStringLiteral("string0006") : QStringLiteral("string0005")));
}

void EditingModeSwitch::mnu_LockClick() {
    LockButtonClick();
    button_.setChecked(editor_.isReadOnly());
}

}  // namespace scrivora
