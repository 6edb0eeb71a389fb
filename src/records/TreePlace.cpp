/*
 * Saves and restores the user's place in two forms: by node paths in the document, or by lists of
 * titles. Capturing walks the tree's expanded nodes and notes the shown node and the editor's
 * caret. Restoring turns each path back into a node and hands the nodes to open, which selects,
 * collapses all, re-expands, scrolls, calls show and then puts the caret back.
 */
#include "records/TreePlace.h"

#include "document/XmlDocument.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TitlePath.h"

#include <QTextEdit>

#include <algorithm>

namespace scrivora {

DocumentPlace TreePlace::capture(TreeNode shown) const {
    DocumentPlace place;
    for (const TreeNode& node : tree_.expandedNodes()) place.expanded.push_back(pathOf(node.element()));
    if (shown && shown->element()) {
        place.shownNode = pathOf(shown->element());
        place.caret = editor_.textCursor().position();
    }
    return place;
}

void TreePlace::restore(const XmlDocument& document, const DocumentPlace& place,
                        const std::function<void()>& show) {
    QList<TreeNode> expanded;
    // An empty path gives a null node, which open passes over.
    for (const NodePath& path : place.expanded) expanded << nodeAt(document, path);
    open(nodeAt(document, place.shownNode), expanded, place.caret, show);
}

TitledPlace TreePlace::captureTitles(TreeNode shown) const {
    TitledPlace place;
    for (const TreeNode& node : tree_.expandedNodes()) place.expanded << TitlePath::titlesOf(node);
    if (shown) {
        place.shownNode = TitlePath::titlesOf(shown);
        place.caret = editor_.textCursor().position();
    }
    return place;
}

void TreePlace::restore(const TitledPlace& place, const std::function<void()>& show) {
    const auto nodeTitled = [this](const QStringList& titles) {
        // An empty title list means no node, without asking TitlePath.
        return titles.isEmpty() ? TreeNode() : TitlePath::find(tree_, titles);
    };
    QList<TreeNode> expanded;
    for (const QStringList& titles : place.expanded) expanded << nodeTitled(titles);
    open(nodeTitled(place.shownNode), expanded, place.caret, show);
}

void TreePlace::open(TreeNode shown, const QList<TreeNode>& expanded, int caret,
                     const std::function<void()>& show) {
    // A shown tree opens the containers around the record it selects: they are set after it.
    if (shown) tree_.setCurrentItem(shown);
    tree_.collapseAllNodes();
    for (TreeNode node : expanded)
        if (node && node->childCount() > 0) node->setExpanded(true);
    if (!shown) return;
    // Scrolling to a record inside a closed container would open it.
    if (isVisible(shown)) tree_.scrollToItem(shown);
    show();
    restoreCaret(caret);
}

bool TreePlace::isVisible(TreeNode node) {
    for (TreeNode parent = node->parent(); parent; parent = parent->parent())
        if (!parent->isExpanded()) return false;
    return true;
}

TreeNode TreePlace::nodeAt(const XmlDocument& document, const NodePath& path) const {
    if (path.empty()) return nullptr;
    return tree_.nodeOf(scrivora::nodeAt(document.dom(), path));
}

void TreePlace::restoreCaret(int position) {
    QTextCursor cursor = editor_.textCursor();
    const int end = std::max(0, editor_.document()->characterCount() - 1);
    // Kept within the text: caret 500 in a text whose characterCount is 121, which counts the
    // final paragraph separator, lands at 120; the -1 default of TitledPlace lands at 0.
    cursor.setPosition(std::clamp(position, 0, end));
    editor_.setTextCursor(cursor);
    editor_.ensureCursorVisible();
}

}  // namespace scrivora
