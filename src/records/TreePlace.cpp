#include "records/TreePlace.h"

#include "document/XmlDocument.h"
#include "records/RecordTree.h"
#include "records/RecordTreeItem.h"
#include "records/TitlePath.h"

#include <QTextEdit>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace scrivora {

DocumentPlace TreePlace::capture(const RecordTreeItem* shown) const {
    DocumentPlace place;
    for (QTreeWidgetItemIterator it(&tree_); *it; ++it) {
        const auto* node = static_cast<const RecordTreeItem*>(*it);
        if (node->isExpanded() && node->childCount() > 0) place.expanded.push_back(pathOf(node->element()));
    }
    if (shown && shown->element()) {
        place.shownNode = pathOf(shown->element());
        place.caret = editor_.textCursor().position();
    }
    return place;
}

void TreePlace::restore(const XmlDocument& document, const DocumentPlace& place,
                        const std::function<void()>& show) {
    QList<RecordTreeItem*> expanded;
    for (const NodePath& path : place.expanded) expanded << nodeAt(document, path);
    open(nodeAt(document, place.shownNode), expanded, place.caret, show);
}

TitledPlace TreePlace::captureTitles(const RecordTreeItem* shown) const {
    TitledPlace place;
    for (QTreeWidgetItemIterator it(&tree_); *it; ++it)
        if ((*it)->isExpanded() && (*it)->childCount() > 0) place.expanded << TitlePath::titlesOf(*it);
    if (shown) {
        place.shownNode = TitlePath::titlesOf(shown);
        place.caret = editor_.textCursor().position();
    }
    return place;
}

void TreePlace::restore(const TitledPlace& place, const std::function<void()>& show) {
    const auto nodeTitled = [this](const QStringList& titles) {
        return static_cast<RecordTreeItem*>(titles.isEmpty() ? nullptr : TitlePath::find(tree_, titles));
    };
    QList<RecordTreeItem*> expanded;
    for (const QStringList& titles : place.expanded) expanded << nodeTitled(titles);
    open(nodeTitled(place.shownNode), expanded, place.caret, show);
}

void TreePlace::open(RecordTreeItem* shown, const QList<RecordTreeItem*>& expanded, int caret,
                     const std::function<void()>& show) {
    // A shown tree opens the containers around the record it selects: they are set after it.
    if (shown) tree_.setCurrentItem(shown);
    tree_.collapseAllNodes();
    for (RecordTreeItem* node : expanded)
        if (node && node->childCount() > 0) node->setExpanded(true);
    if (!shown) return;
    // Scrolling to a record inside a closed container would open it.
    if (isVisible(shown)) tree_.scrollToItem(shown);
    show();
    restoreCaret(caret);
}

bool TreePlace::isVisible(const QTreeWidgetItem* node) {
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        if (!parent->isExpanded()) return false;
    return true;
}

RecordTreeItem* TreePlace::nodeAt(const XmlDocument& document, const NodePath& path) const {
    if (path.empty()) return nullptr;
    return tree_.nodeOf(scrivora::nodeAt(document.dom(), path));
}

void TreePlace::restoreCaret(int position) {
    QTextCursor cursor = editor_.textCursor();
    const int end = std::max(0, editor_.document()->characterCount() - 1);
    cursor.setPosition(std::clamp(position, 0, end));
    editor_.setTextCursor(cursor);
    editor_.ensureCursorVisible();
}

}  // namespace scrivora
