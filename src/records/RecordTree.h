#pragma once

#include "records/RecordTreeItem.h"
#include "records/TreeDrop.h"

#include <QByteArray>
#include <QHash>
#include <QMimeData>
#include <QTreeWidget>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace scrivora {

class DocumentModel;
class NodeLabelDelegate;
class XmlDocument;

// The document tree: one node per titled element of the open document. Once built it changes only in
// answer to the document model, so it shows whatever the model's steps make of the document.
class RecordTree : public QTreeWidget {
    Q_OBJECT

public:
    static constexpr int Indent = 19;
    // What a node dragged from the tree carries: the mark of the tree it left. Only that tree takes it,
    // since the dragged node is known only there.
    static constexpr const char* NodeMimeType = "application/x-scrivora-tree-node";
    // Hovering a dragged node over a closed node this long opens it.
    static constexpr int AutoExpandMs = 700;

    explicit RecordTree(QWidget* parent = nullptr);
    ~RecordTree() override;

    // Removes every node. Hides QTreeWidget::clear(), whose deletion recurses once per level.
    void clear();

    // Fills the tree from `document` and opens its first levels. `progress` hears the share done, in
    // percent, now and then while a large document is being built.
    void BuildTreeFromXml(const XmlDocument& document, const std::function<void(int)>& progress);

    // From now on the tree follows `model`'s changes of the document.
    void follow(DocumentModel& model);

    RecordTreeItem* selectedNode() const;
    // The node that shows `element`; null when none does.
    RecordTreeItem* nodeOf(pugi::xml_node element) const;

    // The one way to delete a node with its subtree: `nodeRemoving` is heard while the nodes still
    // exist, so that nobody keeps a reference to them.
    void removeNode(RecordTreeItem* node);
    void startLabelEdit(QTreeWidgetItem* node);
    // Confirms a label edit still open, as Enter would, so that a save, close or open keeps it.
    void confirmLabelEdit();
    bool isEditingLabel() const;
    // Puts the selection back on `node` without announcing a change: the record being left could not
    // be stored, so the highlight must stay on the record the editor shows. Inside a mouse or key
    // press this waits until the press has placed its own selection.
    void keepSelectionOn(QTreeWidgetItem* node);
    // Every node, expanded or collapsed, each with the picture that goes with it.
    void expandAllNodes();
    void collapseAllNodes();

    // What a drag of the selected node carries.
    std::unique_ptr<QMimeData> nodeDragData() const;

    // The node `offset` places after `node` among its siblings (before it for a negative offset).
    RecordTreeItem* sibling(QTreeWidgetItem* node, int offset) const;

signals:
    // A key moved the selection (arrows, Home, End, Page Up, Page Down, type-ahead) and was released:
    // the record reached is shown, as a click shows it.
    void selectionKeyReleased();
    void renameKeyReleased();
    void nodeRemoving(RecordTreeItem* node);
    // An in-place edit of `node`'s label was confirmed; the label already shows `text`.
    void labelEdited(RecordTreeItem* node, const QString& text);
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
    // document's model: the view's own moving of items is never used. Files dragged in from outside
    // are left to the window, which opens documents.
    QStringList mimeTypes() const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The model's changes. A new node is not selected and its parent keeps its state. A moved node
    // keeps the selection where it was and no selection change is announced: moving is not switching
    // records. The new parent opens; a former parent left without children closes.
    void showInsertedElement(pugi::xml_node element);
    void dropRemovedElement(pugi::xml_node element);
    void showMovedElement(pugi::xml_node element);
    void showChangedElement(pugi::xml_node element);
    // A subtree a step takes out leaves its open nodes and selection in `note`; they come back with it.
    void noteLeavingLook(pugi::xml_node element, QVariant& note) const;
    void restoreReturningLook(pugi::xml_node element, const QVariant& note);
    // `element`'s node with the titled elements inside it, each linked and registered.
    RecordTreeItem* makeNodes(pugi::xml_node element);
    void registerNode(RecordTreeItem* node) { nodes_.insert(node->element().internal_object(), node); }
    void forgetNodes(QTreeWidgetItem* root);
    // Where `element`'s node belongs: below the node of its nearest shown ancestor (null: top level),
    // after the siblings whose elements come before it. `moving` is left out of the count.
    QTreeWidgetItem* parentNodeFor(pugi::xml_node element) const;
    int indexFor(QTreeWidgetItem* parent, pugi::xml_node element, const QTreeWidgetItem* moving) const;
    void moveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent, int index);
    void restoreKeptSelection();
    // Where the dragged node would go at the drop indicator's place; none where the moving rules of
    // the menu commands refuse it.
    std::optional<TreeDrop> dropAt(const QPoint& position, Qt::KeyboardModifiers modifiers) const;
    // A node dragged from this very tree, not from another window's.
    bool carriesOwnNode(const QMimeData& data) const;
    void addNodes(const XmlDocument& document, const std::function<void(int)>& progress);
    void expandFirstLevels();
    static void expandOneLevel(QTreeWidgetItem* item);
    void showFolderPicture(QTreeWidgetItem* item, bool expanded);
    int siblingIndex(QTreeWidgetItem* node) const;
    void collapseBeforeTaking(QTreeWidgetItem* node);
    void takeNode(QTreeWidgetItem* node);
    void insertNode(QTreeWidgetItem* parent, int index, QTreeWidgetItem* node);
    void forEachNode(const std::function<void(QTreeWidgetItem*)>& visit);
    // Those of `root` and the nodes below it that are open, shown or not.
    static std::vector<QTreeWidgetItem*> expandedNodes(QTreeWidgetItem* root);

    NodeLabelDelegate* labels_ = nullptr;
    QHash<const void*, RecordTreeItem*> nodes_;
    bool handlingPress_ = false;
    QTreeWidgetItem* keptSelection_ = nullptr;
    // A key press moved the selection since the last key release that showed a record.
    bool movedByKeys_ = false;
    const QByteArray dragMark_;
};

}  // namespace scrivora
