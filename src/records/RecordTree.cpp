#include "records/RecordTree.h"

#include "document/NodeList.h"
#include "document/XmlDocument.h"
#include "records/RecordTreeItem.h"

#include <QKeyEvent>

#include <vector>

namespace scrivora {

namespace {

constexpr std::size_t NodesPerProgressReport = 4096;

}  // namespace

RecordTree::RecordTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(Indent);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selected record stays marked while the editor has the focus.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Active, QPalette::Highlight));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { showFolderPicture(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { showFolderPicture(item, false); });
}

void RecordTree::BuildTreeFromXml(const XmlDocument& document, const std::function<void(int)>& progress) {
    setUpdatesEnabled(false);
    addNodes(document, progress);
    expandFirstLevels();
    setUpdatesEnabled(true);
}

void RecordTree::addNodes(const XmlDocument& document, const std::function<void(int)>& progress) {
    const std::vector<DocumentNode> nodes = buildNodeList(document.documentElement());
    std::vector<RecordTreeItem*> items;
    items.reserve(nodes.size());
    QList<QTreeWidgetItem*> topLevel;
    for (const DocumentNode& node : nodes) {
        auto* item = new RecordTreeItem(node.title, node.element, node.isRecord);
        if (node.parent < 0)
            topLevel.append(item);
        else
            items[static_cast<std::size_t>(node.parent)]->addChild(item);
        items.push_back(item);
        if (items.size() % NodesPerProgressReport == 0)
            progress(static_cast<int>(items.size() * 100 / nodes.size()));
    }
    addTopLevelItems(topLevel);
}

// Opens the level below the first top-level node, or the top level after it when it has no children,
// one level each, and then the first top-level node itself.
void RecordTree::expandFirstLevels() {
    QTreeWidgetItem* first = topLevelItem(0);
    if (!first) return;
    if (first->childCount() > 0) {
        for (int i = 0; i < first->childCount(); ++i) expandOneLevel(first->child(i));
    } else {
        for (int i = 1; i < topLevelItemCount(); ++i) expandOneLevel(topLevelItem(i));
    }
    expandOneLevel(first);
}

// A node without children has nothing to open; it keeps its closed state and picture.
void RecordTree::expandOneLevel(QTreeWidgetItem* item) {
    if (item->childCount() > 0) item->setExpanded(true);
}

void RecordTree::showFolderPicture(QTreeWidgetItem* item, bool expanded) {
    auto* node = static_cast<RecordTreeItem*>(item);
    if (node->isRecord()) return;
    node->setPicture(expanded ? TreePicture::OpenFolder : TreePicture::ClosedFolder);
}

void RecordTree::keyReleaseEvent(QKeyEvent* event) {
    QTreeWidget::keyReleaseEvent(event);
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (!event->isAutoRepeat()) emit arrowKeyReleased();
            break;
        default:
            break;
    }
}

RecordTreeItem* RecordTree::selectedNode() const {
    return static_cast<RecordTreeItem*>(currentItem());
}

}  // namespace scrivora
