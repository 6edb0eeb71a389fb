#include "app/DesktopKeys.h"

#include "records/RecordTree.h"
#include "window/MainFormWidgets.h"

#include <QAction>
#include <QShortcut>
#include <QToolButton>

namespace scrivora {

void DesktopKeys::install() {
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window_);
    QObject::connect(quit, &QShortcut::activated, widgets_.mnu_Exit, &QAction::trigger);
    installFormatKeys();
    installTreeKeys();
}

// A click on the tool button, so that the button's pressed state and the format stay one.
void DesktopKeys::installFormatKeys() {
    const FormatControls& c = widgets_.formatting;
    const std::pair<Qt::Key, QToolButton*> keys[] = {
        {Qt::Key_B, c.BoldFont}, {Qt::Key_I, c.ItalicFont}, {Qt::Key_U, c.UnderlineFont}};
    for (const auto& [key, button] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), &window_);
        QObject::connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
    }
}

// Only while the tree itself has the focus: in the label being edited Delete and Insert stay the
// line editor's keys.
void DesktopKeys::installTreeKeys() {
    const std::pair<Qt::Key, QAction*> keys[] = {{Qt::Key_Delete, widgets_.mnu_tree_DeleteElement},
                                                 {Qt::Key_Insert, widgets_.mnu_tree_AddElement}};
    for (const auto& [key, item] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), widgets_.TreeView1);
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, item, &QAction::trigger);
    }
}

}  // namespace scrivora
