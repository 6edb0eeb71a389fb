#include "records/TreeVisibility.h"

#include "localization/Messages.h"

#include <QAction>
#include <QSplitter>
#include <QToolButton>

namespace scrivora {

// The button follows the tree rather than its own last state, so that a tree dragged shut with the
// splitter and shown again from the button does not leave the button pressed.
void TreeVisibility::HideShowButtonClick() {
    switchTree();
    button_.setChecked(treeWidth() == 0);
}

void TreeVisibility::mnu_HideShowTreeClick() {
    HideShowButtonClick();
}

void TreeVisibility::switchTree() {
    if (treeWidth() > 0) {
        // A hidden panel takes its splitter handle with it.
        const QList<int> sizes = splitter_.sizes();
        treePanel_.hide();
        splitter_.setSizes({0, sizes.value(0) + sizes.value(1)});
        menuItem_.setText(Messages::text(QStringLiteral("string0007")));
        return;
    }
    treePanel_.show();
    const QList<int> sizes = splitter_.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    splitter_.setSizes({ShownWidth, qMax(0, total - ShownWidth)});
    menuItem_.setText(Messages::text(QStringLiteral("string0008")));
}

int TreeVisibility::treeWidth() const {
    return treePanel_.isHidden() ? 0 : splitter_.sizes().value(0);
}

}  // namespace scrivora
