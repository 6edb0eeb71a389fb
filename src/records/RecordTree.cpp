/*
 * A tree view over RecordTreeModel that gives the rest of the program TreeNode handles in place of
 * model indexes. On top of QTreeView it adds dragging and dropping of its own nodes, a single
 * announcement once the keys that moved the selection are released, and a selection that can be
 * held back until the current press has been handled. It listens to the model's row-move signals
 * to open the new parent and close a former parent that has been emptied. Once follow() connects a
 * DocumentModel, it records which nodes were open and selected in a subtree that a step takes out,
 * and restores them when the subtree comes back.
 */
#include "records/RecordTree.h"

#include "document/XmlDocument.h"
#include "model/DocumentModel.h"
#include "records/NodeLabelDelegate.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>

#include <optional>
#include <utility>
#include <vector>

namespace scrivora {

namespace {

// Where a node stands below another: the row among its siblings on each level down.
using RelativePlace = QList<int>;

// How a subtree looked when a step took it out: its open nodes and the selected one, if inside it.
struct SubtreeLook {
    // Places are relative to the subtree's root, so they still apply wherever the subtree returns.
    QList<RelativePlace> expanded;
    // Empty when the current index lay outside the subtree.
    std::optional<RelativePlace> selected;
};

// Rows are collected from the node upward and prepended, so the list reads from the root down: row
// 2 under row 0 of the root gives {0, 2}, and the root itself gives an empty list.
RelativePlace placeBelow(const QModelIndex& root, QModelIndex node) {
    RelativePlace place;
    for (; node.isValid() && node != root; node = node.parent()) place.prepend(node.row());
    return place;
}

// Walks down row by row; a row past the end gives an invalid index, the next step stops, and that
// invalid index is returned. An empty place returns the root.
QModelIndex nodeBelow(const QModelIndex& root, const RelativePlace& place) {
    QModelIndex node = root;
    for (const int row : place) {
        if (!node.isValid()) break;
        node = node.model()->index(row, 0, node);
    }
    return node;
}

// A node counts as lying within itself.
bool isWithin(QModelIndex node, const QModelIndex& ancestor) {
    for (; node.isValid(); node = node.parent())
        if (node == ancestor) return true;
    return false;
}

}  // namespace

}  // namespace scrivora

// Registering the struct lets it travel inside the QVariant note that DocumentModel keeps between
// leaving and return.
Q_DECLARE_METATYPE(scrivora::SubtreeLook)

namespace scrivora {

RecordTree::RecordTree(QWidget* parent) : QTreeView(parent), rows_(new RecordTreeModel(this)) {
    setObjectName(QStringLiteral("TreeView1"));
    setModel(rows_);
    setHeaderHidden(true);
    setIndentation(Indent);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Labels are edited only on request (the rename command and F2), never by a stray double click.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    labels_ = new NodeLabelDelegate(this);
    setItemDelegate(labels_);
    // The model's signals carry XML elements; the view passes them on as TreeNode values.
    connect(rows_, &RecordTreeModel::labelEdited, this,
            [this](pugi::xml_node element, const QString& text) { emit labelEdited(nodeOf(element), text); });
    connect(rows_, &RecordTreeModel::nodeDropped, this, &RecordTree::nodeDropped);
    connect(rows_, &RecordTreeModel::nodeRemoving, this,
            [this](pugi::xml_node element) { emit nodeRemoving(TreeNode(this, element)); });
    // Between these two signals moving_ is set, so current-index changes caused by the move are
    // not announced.
    connect(rows_, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex& from) { noteMoving(from); });
    connect(rows_, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex& from, int, int, const QModelIndex& to) { showMoved(from, to); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &RecordTree::announceCurrentChange);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit itemClicked(TreeNode(this, RecordTreeModel::elementOf(index))); });
    // The selected record stays marked while the editor has the focus.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, colours.brush(QPalette::Active, QPalette::Highlight));
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     colours.brush(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    // How long a hover over a closed node during a drag waits before that node opens.
    setAutoExpandDelay(AutoExpandMs);
    // Each open or close by the user is written into the model, so the model holds every node's
    // open state.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { rows_->setOpen(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { rows_->setOpen(index, false); });
}

void RecordTree::clear() {
    // A null element leaves the model with no rows.
    rows_->showDocument({});
}

void RecordTree::BuildTreeFromXml(const XmlDocument& document, const std::function<void(int)>& progress) {
    rows_->showDocument(document.documentElement());
    expandFirstLevels();
    // The whole build is reported at once as 100, after the rows are shown and opened.
    progress(100);
}

// Opens the level below the first top-level node, or the top level after it when it has no children,
// one level each, and then the first top-level node itself.
void RecordTree::expandFirstLevels() {
    const QModelIndex first = rows_->index(0, 0);
    if (!first.isValid()) return;
    const int below = rows_->rowCount(first);
    if (below > 0) {
        for (int row = 0; row < below; ++row) expandIfParent(rows_->index(row, 0, first));
    } else {
        for (int row = 1; row < rows_->rowCount(); ++row) expandIfParent(rows_->index(row, 0));
    }
    expandIfParent(first);
}

// A node without children has nothing to open; it keeps its closed state and picture.
void RecordTree::expandIfParent(const QModelIndex& index) {
    if (rows_->hasChildren(index)) expand(index);
}

void RecordTree::announceCurrentChange() {
    // moving_ is cleared again by showMoved once the rows have landed.
    if (!moving_) emit currentItemChanged();
}

void RecordTree::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    // While the base handler runs, keepSelectionOn only stores its node; the stored node is
    // applied afterwards, so the base handler's own selection change cannot override it.
    handlingPress_ = true;
    QTreeView::keyPressEvent(event);
    handlingPress_ = false;
    restoreKeptSelection();
    // Only a press that moved the current index makes the next release announce a selection.
    if (currentIndex() != before) movedByKeys_ = true;
}

// Held keys repeat their presses; the record is shown once, when the key is let go.
void RecordTree::keyReleaseEvent(QKeyEvent* event) {
    QTreeView::keyReleaseEvent(event);
    if (event->isAutoRepeat()) return;
    if (event->key() == Qt::Key_F2) emit renameKeyReleased();
    if (!movedByKeys_) return;
    movedByKeys_ = false;
    emit selectionKeyReleased();
}

void RecordTree::mousePressEvent(QMouseEvent* event) {
    handlingPress_ = true;
    QTreeView::mousePressEvent(event);
    handlingPress_ = false;
    restoreKeptSelection();
}

std::unique_ptr<QMimeData> RecordTree::nodeDragData() const {
    // The caller owns the returned data; startDrag hands it on to the QDrag.
    return std::unique_ptr<QMimeData>(rows_->mimeData({currentIndex()}));
}

void RecordTree::startDrag(Qt::DropActions) {
    const QModelIndex node = currentIndex();
    if (!node.isValid()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(nodeDragData().release());
    // When the view has no icon size set, 16 by 16 is used.
    drag->setPixmap(node.data(Qt::DecorationRole).value<QIcon>().pixmap(iconSize().isValid() ? iconSize() : QSize(16, 16)));
    // exec blocks until the drag ends, with move as the default and copy also offered;
    // nodeDragEnded follows whatever the outcome.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    emit nodeDragEnded();
}

void RecordTree::dragEnterEvent(QDragEnterEvent* event) {
    // Only data the model recognizes as one of its own nodes is let in; drags from anywhere else
    // are refused on entry.
    if (rows_->carriesOwnNode(*event->mimeData()))
        QTreeView::dragEnterEvent(event);
    else
        event->ignore();
}

Qt::DropAction RecordTree::dropAction(Qt::KeyboardModifiers modifiers) {
    // Ctrl held at the time of the drop copies; every other case moves.
    return modifiers.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

// The view places the indicator, scrolls near the edges and opens a closed node hovered long enough;
// where the rules refuse the drop, the indicator goes and the cursor says no.
void RecordTree::dragMoveEvent(QDragMoveEvent* event) {
    if (!rows_->carriesOwnNode(*event->mimeData())) {
        event->ignore();
        return;
    }
    // The indicator is switched on before the base handler runs, so that it works out the
    // indicator position for this point, which dropPlaceAt then reads.
    setDropIndicatorShown(true);
    QTreeView::dragMoveEvent(event);
    const Qt::DropAction action = dropAction(event->modifiers());
    const std::optional<DropPlace> place = dropPlaceAt(event->position().toPoint());
    const bool allowed =
        place && rows_->canDropMimeData(event->mimeData(), action, place->row, 0, place->parent);
    // The model's own rules for this action decide; a refused place hides the indicator again.
    setDropIndicatorShown(allowed);
    if (allowed) {
        event->setDropAction(action);
        event->accept();
    } else {
        event->ignore();
    }
    // Repaints so the indicator's new state shows at once.
    viewport()->update();
}

void RecordTree::dropEvent(QDropEvent* event) {
    if (!rows_->carriesOwnNode(*event->mimeData())) {
        event->ignore();
        return;
    }
    const Qt::DropAction action = dropAction(event->modifiers());
    const std::optional<DropPlace> place = dropPlaceAt(event->position().toPoint());
    // The base drop handling is skipped, so the auto-scroll, the drag state and the indicator are
    // reset by hand before the model acts.
    stopAutoScroll();
    setState(NoState);
    setDropIndicatorShown(true);
    viewport()->update();
    if (place && rows_->dropMimeData(event->mimeData(), action, place->row, 0, place->parent)) {
        event->setDropAction(action);
        event->accept();
    } else {
        event->ignore();
    }
    emit nodeDragEnded();
}

std::optional<RecordTree::DropPlace> RecordTree::dropPlaceAt(const QPoint& position) const {
    const QModelIndex item = indexAt(position);
    switch (dropIndicatorPosition()) {
    case OnItem:
        // Dropped onto a node, the dragged one becomes that node's child; row -1 appends it at the
        // end.
        return DropPlace{-1, item};
    case AboveItem:
        return DropPlace{item.row(), item.parent()};
    case BelowItem:
        // Example: below row 3 gives row 4 under the same parent.
        return DropPlace{item.row() + 1, item.parent()};
    case OnViewport:
        // Below the last node: the end of the top level. Beside a node, outside its label: nowhere.
        if (item.isValid()) return std::nullopt;
        return DropPlace{};
    }
    return std::nullopt;
}

void RecordTree::keepSelectionOn(const TreeNode& node) {
    // During a press the node is only stored and the press handler applies it afterwards; a second
    // call before then replaces the first.
    keptSelection_ = node.element();
    if (!handlingPress_) restoreKeptSelection();
}

void RecordTree::restoreKeptSelection() {
    // exchange empties the stored node before it is applied, so it is applied at most once.
    const pugi::xml_node node = std::exchange(keptSelection_, pugi::xml_node());
    if (!node) return;
    // Blocking this view's signals keeps announceCurrentChange from emitting currentItemChanged
    // for a restored selection.
    const QSignalBlocker quiet(this);
    setCurrentIndex(indexOf(node));
}

pugi::xml_node RecordTree::selectedElement() const {
    return RecordTreeModel::elementOf(currentIndex());
}

bool RecordTree::selectElement(pugi::xml_node element) {
    const QModelIndex index = indexOf(element);
    // An element with no row in the tree leaves the selection untouched and gives false.
    if (!index.isValid()) return false;
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

TreeNode RecordTree::selectedNode() const {
    return TreeNode(this, selectedElement());
}

TreeNode RecordTree::nodeOf(pugi::xml_node element) const {
    // An element not shown in the tree gives an empty TreeNode, which callers test as false.
    return indexOf(element).isValid() ? TreeNode(this, element) : TreeNode();
}

void RecordTree::setCurrentItem(const TreeNode& node) {
    setCurrentIndex(node.index());
}

TreeNode RecordTree::topLevelItem(int row) const {
    return TreeNode(this, RecordTreeModel::elementOf(rows_->index(row, 0)));
}

TreeNode RecordTree::itemAt(const QPoint& position) const {
    return TreeNode(this, RecordTreeModel::elementOf(indexAt(position)));
}

TreeNode RecordTree::sibling(const TreeNode& node, int offset) const {
    const QModelIndex index = node.index();
    if (!index.isValid()) return {};
    // An offset past either end gives an invalid index, and so a TreeNode with a null element.
    return TreeNode(this, RecordTreeModel::elementOf(index.siblingAtRow(index.row() + offset)));
}

void RecordTree::follow(DocumentModel& model) {
    rows_->follow(model);
    // Both signals pass the same QVariant: noteLeavingLook fills it when the subtree leaves, and
    // restoreReturningLook reads it when the subtree comes back.
    connect(&model, &DocumentModel::subtreeLeaving, this, &RecordTree::noteLeavingLook);
    connect(&model, &DocumentModel::subtreeReturned, this, &RecordTree::restoreReturningLook);
}

void RecordTree::noteMoving(const QModelIndex& from) {
    moving_ = true;
    // A persistent index, so it still points at the former parent after its rows have moved.
    formerParent_ = from;
}

void RecordTree::showMoved(const QModelIndex&, const QModelIndex& to) {
    moving_ = false;
    if (to.isValid()) expand(to);
    // A former parent left with no children is closed, so it does not stay marked open.
    if (formerParent_.isValid() && rows_->rowCount(formerParent_) == 0) collapse(formerParent_);
    formerParent_ = QPersistentModelIndex();
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

// Depth-first over open nodes only: a closed node ends its branch, and the root is included only
// when it is open itself.
std::vector<QModelIndex> RecordTree::expandedBelow(const QModelIndex& root) const {
    std::vector<QModelIndex> expanded;
    std::vector<QModelIndex> pending{root};
    while (!pending.empty()) {
        const QModelIndex node = pending.back();
        pending.pop_back();
        if (!isExpanded(node)) continue;
        expanded.push_back(node);
        for (int row = 0; row < rows_->rowCount(node); ++row) pending.push_back(rows_->index(row, 0, node));
    }
    return expanded;
}

std::vector<TreeNode> RecordTree::expandedNodes() const {
    std::vector<TreeNode> nodes;
    for (int row = 0; row < rows_->rowCount(); ++row)
        for (const QModelIndex& open : expandedBelow(rows_->index(row, 0)))
            if (rows_->rowCount(open) > 0) nodes.push_back(TreeNode(this, RecordTreeModel::elementOf(open)));
    return nodes;
}

void RecordTree::noteLeavingLook(pugi::xml_node element, QVariant& note) const {
    const QModelIndex node = indexOf(element);
    if (!node.isValid()) return;
    SubtreeLook look;
    // Places are kept relative to the subtree's root, since the rows above it may differ when it
    // returns.
    for (const QModelIndex& open : expandedBelow(node)) look.expanded.append(placeBelow(node, open));
    if (isWithin(currentIndex(), node)) look.selected = placeBelow(node, currentIndex());
    note = QVariant::fromValue(look);
}

// The selection comes back without a selection change being heard, since the step that brings it back
// is still running.
void RecordTree::restoreReturningLook(pugi::xml_node element, const QVariant& note) {
    const QModelIndex node = indexOf(element);
    // An empty note, or one holding some other type, is ignored; so is an element the tree does
    // not show.
    if (!node.isValid() || !note.canConvert<SubtreeLook>()) return;
    const SubtreeLook look = note.value<SubtreeLook>();
    for (const RelativePlace& place : look.expanded) {
        const QModelIndex open = nodeBelow(node, place);
        // A place whose row no longer exists is skipped.
        if (open.isValid()) expand(open);
    }
    if (!look.selected) return;
    const QModelIndex selected = nodeBelow(node, *look.selected);
    if (!selected.isValid()) return;
    // Every ancestor of the selected node is opened so that node is visible, including ancestors
    // the note did not record as open.
    for (QModelIndex above = selected.parent(); above.isValid(); above = above.parent()) expand(above);
    const QSignalBlocker quiet(this);
    setCurrentIndex(selected);
    scrollTo(selected);
}

void RecordTree::startLabelEdit(const TreeNode& node) {
    const QModelIndex index = node.index();
    // Scrolled first so the editor opens over a visible row; calling edit directly works despite
    // NoEditTriggers.
    scrollTo(index);
    edit(index);
}

void RecordTree::confirmLabelEdit() {
    if (QWidget* editor = labels_->openEditor()) {
        // The editor's text is committed to the model before the editor closes, so the edit is
        // applied rather than dropped.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool RecordTree::isEditingLabel() const {
    return labels_->openEditor() != nullptr;
}

// Only nodes with children are opened: the view keeps each open node as a persistent index, which every
// later step of the model walks.
void RecordTree::expandAllNodes() {
    // Updates are switched off during the walk, so the view repaints once at the end.
    setUpdatesEnabled(false);
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex node = pending.back();
        pending.pop_back();
        const int children = rows_->rowCount(node);
        // The invisible root is never expanded, and nodes without children are skipped.
        if (children > 0 && node.isValid()) expand(node);
        for (int row = 0; row < children; ++row) pending.push_back(rows_->index(row, 0, node));
    }
    setUpdatesEnabled(true);
}

void RecordTree::collapseAllNodes() {
    collapseAll();
    // The model's open flags are cleared here directly, rather than through the collapsed
    // connection made in the constructor.
    rows_->showAllClosed();
    viewport()->update();
}

}  // namespace scrivora
