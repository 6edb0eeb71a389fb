#include "records/RecordTree.h"

#include "document/NodeList.h"
#include "document/XmlDocument.h"
#include "model/DocumentModel.h"
#include "model/NodePath.h"
#include "records/NodeLabelDelegate.h"
#include "records/RecordTreeItem.h"
#include "records/TreeItemDisposal.h"
#include "records/TreeMoveCommands.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUuid>

#include <optional>
#include <utility>
#include <vector>

namespace scrivora {

namespace {

constexpr std::size_t NodesPerProgressReport = 4096;

// Where a node stands below another: the index among its siblings on each level down.
using RelativePlace = QList<int>;

// How a subtree looked when a step took it out: its open nodes and the selected one, if inside it.
struct SubtreeLook {
    QList<RelativePlace> expanded;
    std::optional<RelativePlace> selected;
};

RelativePlace placeBelow(const QTreeWidgetItem* root, const QTreeWidgetItem* node) {
    RelativePlace place;
    for (; node != root; node = node->parent())
        place.prepend(node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node)));
    return place;
}

QTreeWidgetItem* nodeBelow(QTreeWidgetItem* root, const RelativePlace& place) {
    QTreeWidgetItem* node = root;
    for (const int index : place) {
        if (!node) break;
        node = node->child(index);
    }
    return node;
}

bool isWithin(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

}  // namespace

}  // namespace scrivora

Q_DECLARE_METATYPE(scrivora::SubtreeLook)

namespace scrivora {

RecordTree::RecordTree(QWidget* parent)
    : QTreeWidget(parent), dragMark_(QUuid::createUuid().toByteArray(QUuid::WithoutBraces)) {
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(Indent);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Labels are edited only on request (the rename command and F2), never by a stray double click.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    labels_ = new NodeLabelDelegate(this);
    setItemDelegate(labels_);
    connect(labels_, &NodeLabelDelegate::labelConfirmed, this, [this](const QModelIndex& index) {
        auto* node = static_cast<RecordTreeItem*>(itemFromIndex(index));
        emit labelEdited(node, node->text(0));
    });
    // The selected record stays marked while the editor has the focus.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Active, QPalette::Highlight));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setAutoExpandDelay(AutoExpandMs);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { showFolderPicture(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { showFolderPicture(item, false); });
}

RecordTree::~RecordTree() {
    clear();
}

void RecordTree::clear() {
    selectionModel()->clear();
    nodes_.clear();
    deleteItemTrees(invisibleRootItem()->takeChildren());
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
        registerNode(item);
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

// Records that hold other elements open and close like folders.
void RecordTree::showFolderPicture(QTreeWidgetItem* item, bool expanded) {
    auto* node = static_cast<RecordTreeItem*>(item);
    node->setPicture(expanded ? TreePicture::OpenFolder : TreePicture::ClosedFolder);
}

void RecordTree::keyPressEvent(QKeyEvent* event) {
    const QTreeWidgetItem* before = currentItem();
    handlingPress_ = true;
    QTreeWidget::keyPressEvent(event);
    handlingPress_ = false;
    restoreKeptSelection();
    if (currentItem() != before) movedByKeys_ = true;
}

// Held keys repeat their presses; the record is shown once, when the key is let go.
void RecordTree::keyReleaseEvent(QKeyEvent* event) {
    QTreeWidget::keyReleaseEvent(event);
    if (event->isAutoRepeat()) return;
    if (event->key() == Qt::Key_F2) emit renameKeyReleased();
    if (!movedByKeys_) return;
    movedByKeys_ = false;
    emit selectionKeyReleased();
}

void RecordTree::mousePressEvent(QMouseEvent* event) {
    handlingPress_ = true;
    QTreeWidget::mousePressEvent(event);
    handlingPress_ = false;
    restoreKeptSelection();
}

QStringList RecordTree::mimeTypes() const {
    return {QString::fromLatin1(NodeMimeType)};
}

std::unique_ptr<QMimeData> RecordTree::nodeDragData() const {
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(NodeMimeType), dragMark_);
    return data;
}

bool RecordTree::carriesOwnNode(const QMimeData& data) const {
    return data.data(QString::fromLatin1(NodeMimeType)) == dragMark_;
}

void RecordTree::startDrag(Qt::DropActions) {
    const RecordTreeItem* node = selectedNode();
    if (!node || !node->element()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(nodeDragData().release());
    drag->setPixmap(node->icon(0).pixmap(iconSize().isValid() ? iconSize() : QSize(16, 16)));
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    emit nodeDragEnded();
}

void RecordTree::dragEnterEvent(QDragEnterEvent* event) {
    if (carriesOwnNode(*event->mimeData()))
        QTreeWidget::dragEnterEvent(event);
    else
        event->ignore();
}

// The view places the indicator, scrolls near the edges and opens a closed node hovered long enough;
// where the rules refuse the drop, the indicator goes and the cursor says no.
void RecordTree::dragMoveEvent(QDragMoveEvent* event) {
    if (!carriesOwnNode(*event->mimeData())) {
        event->ignore();
        return;
    }
    setDropIndicatorShown(true);
    QTreeWidget::dragMoveEvent(event);
    const std::optional<TreeDrop> drop = dropAt(event->position().toPoint(), event->modifiers());
    setDropIndicatorShown(drop.has_value());
    if (drop) {
        event->setDropAction(drop->copy ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
    viewport()->update();
}

void RecordTree::dropEvent(QDropEvent* event) {
    if (!carriesOwnNode(*event->mimeData())) {
        event->ignore();
        return;
    }
    const std::optional<TreeDrop> drop = dropAt(event->position().toPoint(), event->modifiers());
    stopAutoScroll();
    setState(NoState);
    setDropIndicatorShown(true);
    viewport()->update();
    if (drop) {
        event->setDropAction(drop->copy ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
        emit nodeDropped(*drop);
    } else {
        event->ignore();
    }
    emit nodeDragEnded();
}

std::optional<TreeDrop> RecordTree::dropAt(const QPoint& position, Qt::KeyboardModifiers modifiers) const {
    RecordTreeItem* node = selectedNode();
    if (!node || !node->element()) return std::nullopt;
    QTreeWidgetItem* item = itemAt(position);
    const bool copy = modifiers.testFlag(Qt::ControlModifier);
    // Over itself a node has nowhere to move; a copy may still go beside it.
    if (!copy && isWithin(item, node)) return std::nullopt;
    QTreeWidgetItem* parent = nullptr;
    QTreeWidgetItem* before = nullptr;
    switch (dropIndicatorPosition()) {
    case OnItem:
        parent = item;
        break;
    case AboveItem:
        parent = item->parent();
        before = item;
        break;
    case BelowItem:
        parent = item->parent();
        before = sibling(item, 1);
        break;
    case OnViewport:
        // Below the last node: the end of the top level. Beside a node, outside its label: nowhere.
        if (item) return std::nullopt;
        break;
    }
    if (!TreeMoveCommands::mayMoveInto(node, parent)) return std::nullopt;
    const auto elementOf = [](QTreeWidgetItem* shown) {
        return shown ? static_cast<RecordTreeItem*>(shown)->element() : pugi::xml_node();
    };
    pugi::xml_node top = node->element();
    while (top.parent().type() == pugi::node_element) top = top.parent();
    const pugi::xml_node parentElement = parent ? elementOf(parent) : top;
    if (!parentElement || (before && !elementOf(before))) return std::nullopt;
    return TreeDrop{node->element(), parentElement, elementOf(before), copy};
}

void RecordTree::keepSelectionOn(QTreeWidgetItem* node) {
    keptSelection_ = node;
    if (!handlingPress_) restoreKeptSelection();
}

void RecordTree::restoreKeptSelection() {
    QTreeWidgetItem* node = std::exchange(keptSelection_, nullptr);
    if (!node) return;
    const QSignalBlocker quiet(this);
    setCurrentItem(node);
}

RecordTreeItem* RecordTree::selectedNode() const {
    return static_cast<RecordTreeItem*>(currentItem());
}

void RecordTree::follow(DocumentModel& model) {
    connect(&model, &DocumentModel::nodeInserted, this, &RecordTree::showInsertedElement);
    connect(&model, &DocumentModel::nodeRemoving, this, &RecordTree::dropRemovedElement);
    connect(&model, &DocumentModel::nodeMoved, this, &RecordTree::showMovedElement);
    connect(&model, &DocumentModel::nodeChanged, this, &RecordTree::showChangedElement);
    connect(&model, &DocumentModel::subtreeLeaving, this, &RecordTree::noteLeavingLook);
    connect(&model, &DocumentModel::subtreeReturned, this, &RecordTree::restoreReturningLook);
}

void RecordTree::noteLeavingLook(pugi::xml_node element, QVariant& note) const {
    RecordTreeItem* node = nodeOf(element);
    if (!node) return;
    SubtreeLook look;
    for (const QTreeWidgetItem* open : expandedNodes(node)) look.expanded.append(placeBelow(node, open));
    if (isWithin(currentItem(), node)) look.selected = placeBelow(node, currentItem());
    note = QVariant::fromValue(look);
}

// Deepest first, as after a move; the selection comes back without a selection change being heard,
// since the step that brings it back is still running.
void RecordTree::restoreReturningLook(pugi::xml_node element, const QVariant& note) {
    RecordTreeItem* node = nodeOf(element);
    if (!node || !note.canConvert<SubtreeLook>()) return;
    const SubtreeLook look = note.value<SubtreeLook>();
    for (auto place = look.expanded.crbegin(); place != look.expanded.crend(); ++place)
        if (QTreeWidgetItem* open = nodeBelow(node, *place)) open->setExpanded(true);
    if (!look.selected) return;
    QTreeWidgetItem* selected = nodeBelow(node, *look.selected);
    if (!selected) return;
    for (QTreeWidgetItem* above = selected->parent(); above; above = above->parent()) above->setExpanded(true);
    const QSignalBlocker quiet(this);
    setCurrentItem(selected);
    scrollToItem(selected);
}

RecordTreeItem* RecordTree::nodeOf(pugi::xml_node element) const {
    return nodes_.value(element.internal_object());
}

void RecordTree::removeNode(RecordTreeItem* node) {
    emit nodeRemoving(node);
    forgetNodes(node);
    collapseBeforeTaking(node);
    takeNode(node);
    deleteItemTrees({node});
}

// The element's own node is made whatever its title: a new element whose title came out empty is
// shown until the document is opened again, as the command that made it showed it.
void RecordTree::showInsertedElement(pugi::xml_node element) {
    // A comment or the like put back (a merge puts every child of the document element anew) is no node.
    if (element.type() != pugi::node_element) return;
    RecordTreeItem* node = makeNodes(element);
    QTreeWidgetItem* parent = parentNodeFor(element);
    insertNode(parent, indexFor(parent, element, nullptr), node);
}

RecordTreeItem* RecordTree::makeNodes(pugi::xml_node element) {
    auto* root = new RecordTreeItem(QString::fromUtf8(element.attribute("title").value()), element,
                                    isRecordElement(element));
    registerNode(root);
    std::vector<RecordTreeItem*> made;
    for (const DocumentNode& node : buildNodeList(element)) {
        RecordTreeItem* item = root;
        if (node.element != element) {
            item = new RecordTreeItem(node.title, node.element, node.isRecord);
            registerNode(item);
            (node.parent < 0 ? root : made[static_cast<std::size_t>(node.parent)])->addChild(item);
        }
        made.push_back(item);
    }
    return root;
}

void RecordTree::dropRemovedElement(pugi::xml_node element) {
    if (RecordTreeItem* node = nodeOf(element)) removeNode(node);
}

void RecordTree::showMovedElement(pugi::xml_node element) {
    RecordTreeItem* node = nodeOf(element);
    if (!node) return;
    QTreeWidgetItem* parent = parentNodeFor(element);
    moveNode(node, parent, indexFor(parent, element, node));
}

// An encrypted record's lock is drawn from its element at each paint.
void RecordTree::showChangedElement(pugi::xml_node element) {
    RecordTreeItem* node = nodeOf(element);
    if (!node) return;
    const pugi::xml_attribute title = element.attribute("title");
    if (title) node->setText(0, QString::fromUtf8(title.value()));
    viewport()->update();
}

void RecordTree::forgetNodes(QTreeWidgetItem* root) {
    std::vector<QTreeWidgetItem*> pending{root};
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        nodes_.remove(static_cast<RecordTreeItem*>(item)->element().internal_object());
        for (int i = 0; i < item->childCount(); ++i) pending.push_back(item->child(i));
    }
}

QTreeWidgetItem* RecordTree::parentNodeFor(pugi::xml_node element) const {
    for (pugi::xml_node above = element.parent(); above; above = above.parent())
        if (RecordTreeItem* node = nodeOf(above)) return node;
    return nullptr;
}

// Siblings stand in document order, so the place is found by halving: a container of ten thousand
// records takes a few comparisons, not ten thousand.
int RecordTree::indexFor(QTreeWidgetItem* parent, pugi::xml_node element, const QTreeWidgetItem* moving) const {
    const auto childOf = [this, parent](int i) {
        return static_cast<RecordTreeItem*>(parent ? parent->child(i) : topLevelItem(i));
    };
    const int count = parent ? parent->childCount() : topLevelItemCount();
    int skipped = -1;
    if (moving && moving->parent() == parent)
        skipped = parent ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(moving))
                         : indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(moving));
    const NodePath path = pathOf(element);
    int low = 0;
    int high = skipped < 0 ? count : count - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        const int child = skipped >= 0 && middle >= skipped ? middle + 1 : middle;
        if (precedes(pathOf(childOf(child)->element()), path))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void RecordTree::moveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent, int index) {
    QTreeWidgetItem* formerParent = node->parent();
    // The view forgets what was open inside a node taken out of it.
    const std::vector<QTreeWidgetItem*> open = expandedNodes(node);
    QTreeWidgetItem* selected = currentItem();
    {
        const QSignalBlocker quiet(this);
        // Scrolling to the selection would open its ancestors unheard, leaving their pictures closed.
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        collapseBeforeTaking(node);
        takeNode(node);
        insertNode(newParent, index, node);
        setCurrentItem(selected);
        setAutoScroll(scrolls);
    }
    // Deepest first: a node opened inside a closed one costs nothing, so the subtree is laid out once.
    for (auto item = open.rbegin(); item != open.rend(); ++item) (*item)->setExpanded(true);
    if (newParent) newParent->setExpanded(true);
    if (formerParent && formerParent->childCount() == 0) formerParent->setExpanded(false);
    if (selected) scrollToItem(selected);
}

void RecordTree::startLabelEdit(QTreeWidgetItem* node) {
    scrollToItem(node);
    editItem(node);
}

void RecordTree::confirmLabelEdit() {
    if (QWidget* editor = labels_->openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool RecordTree::isEditingLabel() const {
    return labels_->openEditor() != nullptr;
}

void RecordTree::expandAllNodes() {
    setUpdatesEnabled(false);
    forEachNode([](QTreeWidgetItem* item) { expandOneLevel(item); });
    setUpdatesEnabled(true);
}

void RecordTree::collapseAllNodes() {
    setUpdatesEnabled(false);
    forEachNode([](QTreeWidgetItem* item) { item->setExpanded(false); });
    setUpdatesEnabled(true);
}

RecordTreeItem* RecordTree::sibling(QTreeWidgetItem* node, int offset) const {
    const int index = siblingIndex(node) + offset;
    QTreeWidgetItem* parent = node->parent();
    return static_cast<RecordTreeItem*>(parent ? parent->child(index) : topLevelItem(index));
}

int RecordTree::siblingIndex(QTreeWidgetItem* node) const {
    QTreeWidgetItem* parent = node->parent();
    return parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
}

// The view lets go of a closed subtree in one step, while it would drop an open one row by row.
void RecordTree::collapseBeforeTaking(QTreeWidgetItem* node) {
    const QSignalBlocker quiet(this);
    node->setExpanded(false);
}

void RecordTree::takeNode(QTreeWidgetItem* node) {
    if (QTreeWidgetItem* parent = node->parent())
        parent->removeChild(node);
    else
        takeTopLevelItem(indexOfTopLevelItem(node));
}

void RecordTree::insertNode(QTreeWidgetItem* parent, int index, QTreeWidgetItem* node) {
    if (parent)
        parent->insertChild(index, node);
    else
        insertTopLevelItem(index, node);
}

void RecordTree::forEachNode(const std::function<void(QTreeWidgetItem*)>& visit) {
    for (QTreeWidgetItemIterator it(this); *it; ++it) visit(*it);
}

std::vector<QTreeWidgetItem*> RecordTree::expandedNodes(QTreeWidgetItem* root) {
    std::vector<QTreeWidgetItem*> expanded;
    std::vector<QTreeWidgetItem*> pending{root};
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.back();
        pending.pop_back();
        if (item->isExpanded()) expanded.push_back(item);
        for (int i = 0; i < item->childCount(); ++i) pending.push_back(item->child(i));
    }
    return expanded;
}

}  // namespace scrivora
