/*
 * Presents a pugixml document as a Qt item model whose rows are built lazily from the document.
 * Each shown element has an entry in nodes_ keyed by its element pointer, holding its parent, row,
 * children, picture and whether its children have been fetched. Rows appear only for elements with
 * a non-empty title or listed in untitledShown_, and untitled elements are flattened, so their
 * shown descendants become children of the nearest shown ancestor. After showDocument sets the
 * root, follow connects the document model's steps to insertShown, removeShown, moveShown and
 * changeShown, which keep siblings in document order through rowFor. Drags carry a per-model mark,
 * and a drop is only reported as a TreeDrop, never performed here.
 */
#include "records/RecordTreeModel.h"

#include "document/NodeList.h"
#include "model/DocumentModel.h"
#include "model/NodePath.h"
#include "records/TreeImageList.h"

#include <QMimeData>
#include <QUuid>

#include <utility>

namespace scrivora {

namespace {

// True also when node is ancestor itself; the walk climbs parents to the top, so it costs the
// node's depth.
bool isWithin(pugi::xml_node node, pugi::xml_node ancestor) {
    for (; node; node = node.parent())
        if (node == ancestor) return true;
    return false;
}

// Turns a stored element pointer back into a node handle; a null pointer gives a null node.
pugi::xml_node element(pugi::xml_node_struct* object) {
    return pugi::xml_node(object);
}

// The first element child of the document, skipping declarations, comments and the like; null when
// the document has none.
pugi::xml_node documentElementOf(pugi::xml_node document) {
    pugi::xml_node child = document.first_child();
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
    return child;
}

}  // namespace

// A fresh UUID per model means carriesOwnNode matches only drags this model started, not node data
// from another view or process.
RecordTreeModel::RecordTreeModel(QObject* parent)
    : QAbstractItemModel(parent), dragMark_(QUuid::createUuid().toByteArray(QUuid::WithoutBraces)) {}

// Every row, edited label, untitled exception and remembered drag goes inside the reset, so the
// view never sees stale entries.
void RecordTreeModel::showDocument(pugi::xml_node documentElement) {
    beginResetModel();
    nodes_.clear();
    untitledShown_.clear();
    labels_.clear();
    dragged_ = {};
    // Rows hang below the document itself: a titled document element is a node of its own.
    root_ = documentElement ? documentElement.parent().internal_object() : nullptr;
    // Only the root's entry is made, unfetched, and its rows come when the view asks. With root_
    // null no entry exists, so rowCount, index and indexOf answer empty until another document is
    // shown.
    if (root_) nodes_.emplace(root_, Node{});
    endResetModel();
}

// Connections are added on each call, so calling this twice for one model would apply each step
// twice.
void RecordTreeModel::follow(DocumentModel& model) {
    connect(&model, &DocumentModel::nodeInserted, this, &RecordTreeModel::insertShown);
    connect(&model, &DocumentModel::nodeRemoving, this, &RecordTreeModel::removeShown);
    connect(&model, &DocumentModel::nodeMoved, this, &RecordTreeModel::moveShown);
    connect(&model, &DocumentModel::nodeChanged, this, &RecordTreeModel::changeShown);
}

// A missing title attribute has an empty value in pugixml, so it counts as untitled and the
// element shows only when listed in untitledShown_.
bool RecordTreeModel::isShown(pugi::xml_node element) const {
    if (element.type() != pugi::node_element || element.internal_object() == root_) return false;
    return element.attribute("title").value()[0] != '\0' || untitledShown_.contains(element.internal_object());
}

// Untitled ancestors are passed over. The result is null when no ancestor is the root, meaning the
// element lies outside the shown document.
RecordTreeModel::Element RecordTreeModel::shownParentOf(pugi::xml_node element) const {
    for (pugi::xml_node above = element.parent(); above; above = above.parent())
        if (above.internal_object() == root_ || isShown(above)) return above.internal_object();
    return nullptr;
}

// Const yet hands out a mutable Node, because fetch and addRow fill nodes_ from inside const
// queries such as rowCount.
RecordTreeModel::Node* RecordTreeModel::nodeOf(Element element) const {
    const auto found = nodes_.find(element);
    return found == nodes_.end() ? nullptr : &found->second;
}

// Titled elements inside untitled ones are the children of the nearest titled ancestor; the walk keeps
// its own stack, since a hostile document may nest untitled elements thousands deep.
void RecordTreeModel::fetch(Element parent, Element skipped) const {
    // An unknown or already fetched parent is left alone, so each parent's rows are built once.
    Node* node = nodeOf(parent);
    if (!node || node->fetched) return;
    node->fetched = true;
    std::vector<pugi::xml_node> pending;
    // Children are pushed last to first so popping yields document order. A shown child ends its
    // descent, and an untitled one has its children pushed the same way. Example: children A, u(B,
    // C), D with u untitled give rows A, B, C, D.
    for (pugi::xml_node child = element(parent).last_child(); child; child = child.previous_sibling())
        pending.push_back(child);
    while (!pending.empty()) {
        const pugi::xml_node next = pending.back();
        pending.pop_back();
        // `skipped` keeps out the element that insertRow or moveShown is about to place itself,
        // which would otherwise get a second row.
        if (next.type() != pugi::node_element || next.internal_object() == skipped) continue;
        if (isShown(next)) {
            addRow(parent, next.internal_object());
            continue;
        }
        for (pugi::xml_node child = next.last_child(); child; child = child.previous_sibling())
            pending.push_back(child);
    }
}

// Appends at the end of the parent's children, and callers needing another place rotate and
// renumber afterwards.
void RecordTreeModel::addRow(Element parent, Element child) const {
    Node& above = nodes_[parent];
    Node shown;
    shown.parent = parent;
    shown.row = static_cast<int>(above.children.size());
    shown.picture = isRecordElement(element(child)) ? TreePicture::Record : TreePicture::ClosedFolder;
    above.children.push_back(child);
    nodes_.emplace(child, std::move(shown));
}

// Uses its own stack like fetch and erases every entry and edited label of the subtree; trimming
// the parent's children list is left to the caller.
void RecordTreeModel::forget(Element root) {
    std::vector<Element> pending{root};
    while (!pending.empty()) {
        const Element next = pending.back();
        pending.pop_back();
        const auto found = nodes_.find(next);
        if (found == nodes_.end()) continue;
        pending.insert(pending.end(), found->second.children.begin(), found->second.children.end());
        labels_.remove(next);
        nodes_.erase(found);
    }
}

// Rows before `from` keep their numbers, so callers pass the first position that shifted.
void RecordTreeModel::renumber(Node& parent, int from) const {
    for (int row = from; row < static_cast<int>(parent.children.size()); ++row)
        nodes_[parent.children[static_cast<std::size_t>(row)]].row = row;
}

// Siblings stand in document order, so the place is found by halving: a container of ten thousand
// records takes a few comparisons, not ten thousand.
int RecordTreeModel::rowFor(const Node& parent, pugi::xml_node element, int skippedRow) const {
    // With skippedRow set (the node's own row during a move within its parent), the search runs
    // over the other siblings. Example: five children and skippedRow 2 give count 4, and a middle
    // of 2 reads child 3.
    const int count = static_cast<int>(parent.children.size()) - (skippedRow < 0 ? 0 : 1);
    const NodePath path = pathOf(element);
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        const int child = skippedRow >= 0 && middle >= skippedRow ? middle + 1 : middle;
        if (precedes(pathOf(scrivora::element(parent.children[static_cast<std::size_t>(child)])), path))
            low = middle + 1;
        else
            high = middle;
    }
    // The first sibling that does not precede the element, counted as if the skipped sibling were
    // absent.
    return low;
}

// The root and elements without an entry give the invalid index; for the root this is how Qt names
// the top level.
QModelIndex RecordTreeModel::indexOfElement(Element element) const {
    const Node* node = element == root_ ? nullptr : nodeOf(element);
    return node ? createIndex(node->row, 0, element) : QModelIndex();
}

QModelIndex RecordTreeModel::indexOf(pugi::xml_node element) const {
    // Builds entries down to the element on demand, so a selection or drop can reach a node inside
    // folders never opened.
    if (!root_ || !isShown(element)) return {};
    // The ancestors without rows yet, from `element` up to the nearest one that has them.
    std::vector<Element> chain;
    for (Element above = element.internal_object(); above && !nodeOf(above);
         above = shownParentOf(scrivora::element(above)))
        chain.push_back(above);
    // Stopping on a null ancestor instead of one with an entry means the element is outside the
    // shown document.
    if (!chain.empty() && !nodeOf(shownParentOf(scrivora::element(chain.back())))) return {};
    // Runs top-down, so each fetch gives the next link in the chain its entry before that link's
    // own children are fetched.
    for (auto link = chain.rbegin(); link != chain.rend(); ++link) fetch(shownParentOf(scrivora::element(*link)));
    return indexOfElement(element.internal_object());
}

pugi::xml_node RecordTreeModel::elementOf(const QModelIndex& index) {
    return index.isValid() ? element(static_cast<Element>(index.internalPointer())) : pugi::xml_node();
}

// Invalid or unknown indexes draw as closed folders.
TreePicture RecordTreeModel::picture(const QModelIndex& index) const {
    const Node* node = nodeOf(static_cast<Element>(index.internalPointer()));
    return node ? node->picture : TreePicture::ClosedFolder;
}

// Changes only the picture and repaints that one row's decoration; opening the branch is the
// view's job.
void RecordTreeModel::setOpen(const QModelIndex& index, bool open) {
    Node* node = index.isValid() ? nodeOf(static_cast<Element>(index.internalPointer())) : nullptr;
    if (!node) return;
    node->picture = open ? TreePicture::OpenFolder : TreePicture::ClosedFolder;
    emit dataChanged(index, index, {Qt::DecorationRole});
}

// Emits no dataChanged, so the caller must have the view repaint.
void RecordTreeModel::showAllClosed() {
    for (auto& [shown, node] : nodes_)
        if (node.picture == TreePicture::OpenFolder) node.picture = TreePicture::ClosedFolder;
}

// The label wins over the title attribute in data until changeShown sees a title attribute or the
// node is forgotten.
void RecordTreeModel::setLabel(const QModelIndex& index, const QString& text) {
    if (!index.isValid()) return;
    labels_.insert(static_cast<Element>(index.internalPointer()), text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
}

// Fetching here means rows exist only for parents the view has asked about. The internal pointer
// is the child's element, which parent and data read back.
QModelIndex RecordTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    const Element above = parent.isValid() ? static_cast<Element>(parent.internalPointer()) : root_;
    fetch(above);
    const Node* node = nodeOf(above);
    if (!node || row >= static_cast<int>(node->children.size())) return {};
    return createIndex(row, 0, node->children[static_cast<std::size_t>(row)]);
}

// A top-level node's parent is root_, which indexOfElement turns into the invalid index.
QModelIndex RecordTreeModel::parent(const QModelIndex& child) const {
    const Node* node = child.isValid() ? nodeOf(static_cast<Element>(child.internalPointer())) : nullptr;
    return node ? indexOfElement(node->parent) : QModelIndex();
}

int RecordTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    const Element above = parent.isValid() ? static_cast<Element>(parent.internalPointer()) : root_;
    fetch(above);
    const Node* node = nodeOf(above);
    return node ? static_cast<int>(node->children.size()) : 0;
}

int RecordTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

// Asked for every node on screen: answered from the document without making the rows.
bool RecordTreeModel::hasChildren(const QModelIndex& parent) const {
    if (parent.column() > 0) return false;
    const Element above = parent.isValid() ? static_cast<Element>(parent.internalPointer()) : root_;
    const Node* node = nodeOf(above);
    if (!node) return false;
    if (node->fetched) return !node->children.empty();
    // Until fetched, walks down through untitled elements and stops at the first shown descendant,
    // so an expand arrow can show without building rows.
    std::vector<pugi::xml_node> pending{element(above)};
    while (!pending.empty()) {
        const pugi::xml_node next = pending.back();
        pending.pop_back();
        for (pugi::xml_node child = next.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (isShown(child)) return true;
            pending.push_back(child);
        }
    }
    return false;
}

QVariant RecordTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Element shown = static_cast<Element>(index.internalPointer());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const auto label = labels_.constFind(shown);
        // An edited label comes before the title attribute.
        return label != labels_.cend() ? *label : QString::fromUtf8(element(shown).attribute("title").value());
    }
    case Qt::DecorationRole: {
        const TreePicture shownPicture = picture(index);
        // An encrypted record's lock is drawn from its element at each paint.
        if (shownPicture == TreePicture::Record && isEncryptedRecord(element(shown)))
            return TreeImageList::lockedRecordIcon();
        return TreeImageList::icon(shownPicture);
    }
    default:
        return {};
    }
}

// The label shows before labelEdited goes out. If the document model then writes the title,
// changeShown drops the override.
bool RecordTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    setLabel(index, value.toString());
    emit labelEdited(elementOf(index), value.toString());
    return true;
}

Qt::ItemFlags RecordTreeModel::flags(const QModelIndex& index) const {
    // The invalid index is the top level and takes drops, so nodes can be placed at the root.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

QStringList RecordTreeModel::mimeTypes() const {
    return {QString::fromLatin1(NodeMimeType)};
}

QMimeData* RecordTreeModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    // Only the first index is dragged. It is kept in dragged_ because the data carries just the
    // mark, and canDropMimeData and dropMimeData read it back.
    dragged_ = elementOf(indexes.first());
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(NodeMimeType), dragMark_);
    return data;
}

bool RecordTreeModel::carriesOwnNode(const QMimeData& data) const {
    return data.data(QString::fromLatin1(NodeMimeType)) == dragMark_;
}

Qt::DropActions RecordTreeModel::supportedDropActions() const {
    return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions RecordTreeModel::supportedDragActions() const {
    return Qt::MoveAction | Qt::CopyAction;
}

bool RecordTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                      const QModelIndex& parent) const {
    return data && carriesOwnNode(*data) && dropFor(dragged_, row, parent, action == Qt::CopyAction);
}

bool RecordTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                   const QModelIndex& parent) {
    // Nothing moves here: the drop is handed on as a TreeDrop for the document model to carry out.
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    emit nodeDropped(*dropFor(dragged_, row, parent, action == Qt::CopyAction));
    return true;
}

std::optional<TreeDrop> RecordTreeModel::dropFor(pugi::xml_node dragged, int row, const QModelIndex& parent,
                                                 bool copy) const {
    // The result names the target parent, the element the node goes before (null for the end) and
    // whether it is a copy.
    const QModelIndex node = indexOf(dragged);
    if (!node.isValid()) return std::nullopt;
    // Just before or after itself a node has nowhere to move; a copy may still go there.
    if (!copy && parent == node.parent() && (row == node.row() || row == node.row() + 1)) return std::nullopt;
    if (!mayMoveInto(node, parent)) return std::nullopt;
    // A row of -1 means the drop fell onto `parent` itself, so the node goes last.
    const QModelIndex before = row < 0 ? QModelIndex() : index(row, 0, parent);
    // Top-level drops name the document element as parent, since rows hang below the document
    // node.
    return TreeDrop{dragged, parent.isValid() ? elementOf(parent) : documentElementOf(element(root_)),
                    elementOf(before), copy};
}

// At the top level, only nodes already there may be placed. Otherwise the parent must not be the
// node or lie below it; for example, dragging A onto its child B fails when the walk up from B
// reaches A. A parent without child rows takes no drop into it.
bool RecordTreeModel::mayMoveInto(const QModelIndex& node, const QModelIndex& parent) const {
    if (!parent.isValid()) return !node.parent().isValid();
    for (QModelIndex above = parent; above.isValid(); above = above.parent())
        if (above == node) return false;
    return rowCount(parent) > 0;
}

void RecordTreeModel::insertRow(Element parent, pugi::xml_node element) {
    Node* above = nodeOf(parent);
    if (!above) return;
    // The new element is skipped so that fetching an unfetched parent does not list it before it
    // is placed.
    fetch(parent, element.internal_object());
    const int row = rowFor(*above, element);
    beginInsertRows(indexOfElement(parent), row, row);
    addRow(parent, element.internal_object());
    above = nodeOf(parent);
    // The appended child is rotated from the end to its sorted place. Example: rows 0 to 3 and a
    // sorted row of 1 put the element at 4, the rotation moves it to 1, and rows 1 to 4 are
    // renumbered.
    std::rotate(above->children.begin() + row, above->children.end() - 1, above->children.end());
    renumber(*above, row);
    endInsertRows();
}

// The element's own node is made whatever its title: a new element whose title came out empty is shown
// until the document is opened again, as the command that made it showed it.
void RecordTreeModel::insertShown(pugi::xml_node element) {
    // A comment or the like put back (a merge puts every child of the document element anew) is no node.
    if (element.type() != pugi::node_element || !root_) return;
    // Listing the untitled element keeps isShown true for it, so later lookups and steps find its
    // node.
    if (element.attribute("title").value()[0] == '\0') untitledShown_.insert(element.internal_object());
    insertRow(shownParentOf(element), element);
}

// first to last must be one run of rows. Every subtree's entries go before the children list is
// trimmed, and later rows are renumbered.
void RecordTreeModel::removeRows(Element parent, int first, int last) {
    Node* above = nodeOf(parent);
    beginRemoveRows(indexOfElement(parent), first, last);
    for (int row = first; row <= last; ++row) forget(above->children[static_cast<std::size_t>(row)]);
    above = nodeOf(parent);
    above->children.erase(above->children.begin() + first, above->children.begin() + last + 1);
    renumber(*above, first);
    endRemoveRows();
}

// An untitled element that goes takes the nodes of the titled elements inside it along: rows that stand
// together under its nearest titled ancestor.
void RecordTreeModel::removeShown(pugi::xml_node element) {
    if (element.type() != pugi::node_element || !root_) return;
    // Sent before any row goes, so listeners can still find the node.
    emit nodeRemoving(element);
    for (auto shown = untitledShown_.begin(); shown != untitledShown_.end();)
        shown = isWithin(scrivora::element(*shown), element) ? untitledShown_.erase(shown) : std::next(shown);
    const Element parent = shownParentOf(element);
    const Node* above = nodeOf(parent);
    // An unfetched parent has no rows to drop; its rows are built later from the document as it
    // then stands.
    if (!above || !above->fetched) return;
    int first = -1;
    int last = -1;
    // Since siblings follow document order, the rows within the element form one run: its own row
    // when shown, else the shown elements inside it.
    for (int row = 0; row < static_cast<int>(above->children.size()); ++row) {
        if (!isWithin(scrivora::element(above->children[static_cast<std::size_t>(row)]), element)) continue;
        if (first < 0) first = row;
        last = row;
    }
    if (first >= 0) removeRows(parent, first, last);
}

void RecordTreeModel::moveShown(pugi::xml_node element) {
    if (!root_) return;
    const Element newParent = shownParentOf(element);
    Node* node = nodeOf(element.internal_object());
    // A node never built is placed as a new row.
    if (!node) {
        insertRow(newParent, element);
        return;
    }
    const Element oldParent = node->parent;
    const int oldRow = node->row;
    // Moved where no built parent exists, the row simply goes and is rebuilt if that parent is
    // fetched later.
    if (!nodeOf(newParent)) {
        removeRows(oldParent, oldRow, oldRow);
        return;
    }
    fetch(newParent, element.internal_object());
    const int newRow = rowFor(*nodeOf(newParent), element, newParent == oldParent ? oldRow : -1);
    // Qt counts the destination among rows before the move, so a move down within one parent adds
    // one. Example: oldRow 1 and newRow 2 among the other siblings give destination 3.
    const int destination = newParent == oldParent && newRow >= oldRow ? newRow + 1 : newRow;
    // beginMoveRows refuses a move that leaves the row in place, and then nothing changes.
    if (!beginMoveRows(indexOfElement(oldParent), oldRow, oldRow, indexOfElement(newParent), destination)) return;
    Node& from = *nodeOf(oldParent);
    from.children.erase(from.children.begin() + oldRow);
    renumber(from, oldRow);
    Node& to = *nodeOf(newParent);
    to.children.insert(to.children.begin() + newRow, element.internal_object());
    renumber(to, newRow);
    // The node's row was set by renumber, and here its parent is repointed to match.
    nodeOf(element.internal_object())->parent = newParent;
    endMoveRows();
}

// A node stays when its title goes, as the tree showed it.
void RecordTreeModel::changeShown(pugi::xml_node element) {
    // indexOfElement fetches nothing, so only built rows are updated.
    const QModelIndex index = indexOfElement(element.internal_object());
    if (!index.isValid()) return;
    const pugi::xml_attribute title = element.attribute("title");
    // A cleared title keeps the node through untitledShown_.
    if (title.value()[0] == '\0') untitledShown_.insert(element.internal_object());
    // Any title attribute, even an empty one, drops the edited label so the document's value
    // shows.
    if (title) labels_.remove(element.internal_object());
    emit dataChanged(index, index);
}

}  // namespace scrivora
