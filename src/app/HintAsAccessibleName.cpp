/*
 * Copies a button's tool tip into its accessible name on attach and again on every tool-tip
 * change.
 */
#include "app/HintAsAccessibleName.h"

#include <QEvent>
#include <QWidget>

namespace scrivora {

void HintAsAccessibleName::attach(QWidget* button) {
    button->setAccessibleName(button->toolTip());
    button->installEventFilter(new HintAsAccessibleName(button));
}

bool HintAsAccessibleName::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTipChange) {
        auto* button = static_cast<QWidget*>(watched);
        button->setAccessibleName(button->toolTip());
    }
    // Returning false lets the event still reach the button.
    return false;
}

}  // namespace scrivora
