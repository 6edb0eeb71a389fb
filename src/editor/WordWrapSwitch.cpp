/*
 * Flips word wrap and keeps the menu item and the button in step.
 */
#include "editor/WordWrapSwitch.h"

#include "editor/RecordEditor.h"

#include <QAction>
#include <QToolButton>

namespace scrivora {

void WordWrapSwitch::WordWrapButtonClick() {
    editor_.setWordWrap(!editor_.wrapsWords());
    menuItem_.setChecked(editor_.wrapsWords());
}

void WordWrapSwitch::mnu_WordWrapClick() {
    WordWrapButtonClick();
    // The menu does not press the button itself, so its state is set here.
    button_.setChecked(!editor_.wrapsWords());
}

}  // namespace scrivora
