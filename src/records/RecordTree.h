#pragma once

#include "records/RecordTreeModel.h"
#include "records/TreeDrop.h"
#include "records/TreeNode.h"

#include <QPersistentModelIndex>
#include <QTreeView>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace scrivora {

class DocumentModel;
class NodeLabelDelegate;
class XmlDocument;

// The document tree: one node per titled element of the open document, shown from the rows of a
// RecordTreeModel. Once shown it changes only in answer to the document model, so it shows whatever
// the model's steps make of the document.
class RecordTree : public QTreeView {
    Q_OBJECT

public:
    static constexpr int Indent = 19;
    static constexpr const char* NodeMimeType = RecordTreeModel::NodeMimeType;
    // Hovering a dragged node over a closed node this long opens it.
    static constexpr int AutoExpandMs = 700;

    explicit RecordTree(QWidget* parent = nullptr);

    // Shows no document.
    void clear();
    // Shows `document` and opens its first levels. Nothing is made per node, so the share of the work
    // that `progress` hears is done at once.
    void BuildTreeFromXml(const XmlDocument& document, const std::function<void(int)>& progress);
    // From now on the tree follows `model`'s changes of the document.
    void follow(DocumentModel& model);
    RecordTreeModel& rows() const { return *rows_; }

    // The element of the selected node; null when none is selected.
    pugi::xml_node selectedElement() const;
    // The index of `element`'s node; invalid when no node shows it.
    QModelIndex indexOf(pugi::xml_node element) const { return rows_->indexOf(element); }
    // Selects `element`'s node, opening the folders above it, and scrolls to it. False when no node
    // shows the element.
    bool selectElement(pugi::xml_node element);

    TreeNode selectedNode() const;
    // The node that shows `element`; null when none does.
    TreeNode nodeOf(pugi::xml_node element) const;
    TreeNode currentItem() const { return selectedNode(); }
    void setCurrentItem(const TreeNode& node);
    TreeNode topLevelItem(int row) const;
    int topLevelItemCount() const { return rows_->rowCount(); }
    TreeNode itemAt(const QPoint& position) const;
    QRect visualItemRect(const TreeNode& node) const { return visualRect(node.index()); }
    void scrollToItem(const TreeNode& node) { scrollTo(node.index()); }
    // The node `offset` places after `node` among its siblings (before it for a negative offset).
    TreeNode sibling(const TreeNode& node, int offset) const;

    void startLabelEdit(const TreeNode& node);
    // Confirms a label edit still open, as Enter would, so that a save, close or open keeps it.
    void confirmLabelEdit();
    bool isEditingLabel() const;
    // Puts the selection back on `node` without announcing a change: the record being left could not
    // be stored, so the highlight must stay on the record the editor shows. Inside a mouse or key
    // press this waits until the press has placed its own selection.
    void keepSelectionOn(const TreeNode& node);
    // Every node, expanded or collapsed, each with the picture that goes with it.
    void expandAllNodes();
    void collapseAllNodes();

    // The open nodes that have children, in top-down order, found through the open nodes only.
    std::vector<TreeNode> expandedNodes() const;

    // What a drag of the selected node carries.
    std::unique_ptr<QMimeData> nodeDragData() const;

signals:
    void currentItemChanged();
    void itemClicked(const scrivora::TreeNode& node);
    // A key moved the selection (arrows, Home, End, Page Up, Page Down, type-ahead) and was released:
    // the record reached is shown, as a click shows it.
    void selectionKeyReleased();
    void renameKeyReleased();
    void nodeRemoving(const scrivora::TreeNode& node);
    // An in-place edit of `node`'s label was confirmed; the label already shows `text`.
    void labelEdited(const scrivora::TreeNode& node, const QString& text);
    // The selected node was dragged and dropped where moving it is allowed; nothing has moved yet.
    void nodeDropped(const scrivora::TreeDrop& drop);
    // A drag of the selected node ended, dropped or not: the press that began it selected the node
    // without showing its record.
    void nodeDragEnded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A drag carries the selected node, which the drop moves or, with Ctrl held, copies through the
    // document's model: the view's own moving of rows is never used. Files dragged in from outside
    // are left to the window, which opens documents.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct DropPlace {
        int row = -1;
        QModelIndex parent;
    };

    // A moved node keeps the selection where it was and no selection change is announced: moving is
    // not switching records. The new parent opens; a former parent left without children closes.
    void noteMoving(const QModelIndex& from);
    void showMoved(const QModelIndex& from, const QModelIndex& to);
    // A subtree a step takes out leaves its open nodes and selection in `note`; they come back with it.
    void noteLeavingLook(pugi::xml_node element, QVariant& note) const;
    void restoreReturningLook(pugi::xml_node element, const QVariant& note);
    // Where the indicator puts a drop at `position`; none beside a node, outside its label.
    std::optional<DropPlace> dropPlaceAt(const QPoint& position) const;
    static Qt::DropAction dropAction(Qt::KeyboardModifiers modifiers);
    void expandFirstLevels();
    void expandIfParent(const QModelIndex& index);
    void restoreKeptSelection();
    void announceCurrentChange();
    // Those of `root` and the nodes below it that are open, walking the open ones only.
    std::vector<QModelIndex> expandedBelow(const QModelIndex& root) const;

    RecordTreeModel* rows_ = nullptr;
    NodeLabelDelegate* labels_ = nullptr;
    bool handlingPress_ = false;
    bool moving_ = false;
    QPersistentModelIndex formerParent_;
    pugi::xml_node keptSelection_;
    // A key press moved the selection since the last key release that showed a record.
    bool movedByKeys_ = false;
};

}  // namespace scrivora
