#pragma once

class QAction;
class QToolButton;

namespace scrivora {

class RecordEditor;

// Word wrap at the editor's width, switched from the View menu or the tool bar. The menu item is
// checked while lines wrap; the button is pressed while they do not.
class WordWrapSwitch {
public:
    WordWrapSwitch(RecordEditor& editor, QAction& menuItem, QToolButton& button)
        : editor_(editor), menuItem_(menuItem), button_(button) {}

    // The tool button has already toggled its own pressed state.
    void WordWrapButtonClick();
    void mnu_WordWrapClick();

private:
    RecordEditor& editor_;
    QAction& menuItem_;
    QToolButton& button_;
};

}  // namespace scrivora
