#pragma once

class QAction;
class QSplitter;
class QToolButton;
class QWidget;

namespace scrivora {

// Hides and shows the record tree. A hidden tree has the width 0 and no splitter beside it; shown
// again it is always 300 pixels wide. The tool button is pressed while the tree is hidden.
class TreeVisibility {
public:
    static constexpr int ShownWidth = 300;

    TreeVisibility(QWidget& treePanel, QSplitter& splitter, QAction& menuItem, QToolButton& button)
        : treePanel_(treePanel), splitter_(splitter), menuItem_(menuItem), button_(button) {}

    void HideShowButtonClick();
    void mnu_HideShowTreeClick();
    int treeWidth() const;

private:
    void switchTree();

    QWidget& treePanel_;
    QSplitter& splitter_;
    QAction& menuItem_;
    QToolButton& button_;
};

}  // namespace scrivora
