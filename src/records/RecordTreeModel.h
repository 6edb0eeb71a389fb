#pragma once

#include "records/TreeDrop.h"
#include "records/TreePicture.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <pugixml.hpp>

#include <optional>
#include <unordered_map>
#include <vector>

namespace scrivora {

class DocumentModel;


// The document tree as rows: one row per titled element of the open document, below its nearest titled
// ancestor. Rows are made the first time a view asks for a node's children, so opening a document of a
// hundred thousand records makes rows for the few nodes on screen only. Each index carries the element's
// own pugixml object, so an index and an element name each other without a search. Once shown, the rows
// change only in answer to the document model, so they show whatever its steps make of the document.
class RecordTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // What a node dragged from the tree carries: the mark of the model it left. Only that model takes
    // it, since the dragged node is known only there.
    static constexpr const char* NodeMimeType = "application/x-scrivora-tree-node";

    explicit RecordTreeModel(QObject* parent = nullptr);

    // Shows the titled elements inside `documentElement` from now on; a null element shows nothing.
    void showDocument(pugi::xml_node documentElement);
    // From now on the rows follow `model`'s changes of the document.
    void follow(DocumentModel& model);

    // The index of `element`'s node, its ancestors' rows made on the way; invalid when it has no node.
    QModelIndex indexOf(pugi::xml_node element) const;
    static pugi::xml_node elementOf(const QModelIndex& index);
    TreePicture picture(const QModelIndex& index) const;
    // Records that hold other nodes open and close like folders: the view tells when it does.
    void setOpen(const QModelIndex& index, bool open);
    // After the view closed every node at once: none shows the open folder. Quiet: the view repaints
    // after such a change anyway.
    void showAllClosed();
    // Shows `text` as the node's label while its element keeps its title, until the title changes.
    void setLabel(const QModelIndex& index, const QString& text);

    // Where a drag of the node of `dragged` may go: among the children of `parent` before `row`
    // (-1: last), as the moving rules of the menu commands allow; copied when `copy` is set.
    std::optional<TreeDrop> dropFor(pugi::xml_node dragged, int row, const QModelIndex& parent, bool copy) const;
    // The rule every way of moving keeps: `node` goes among the children of `parent` (invalid: the top
    // level) only when `parent` already holds nodes, is not `node` or inside it, and a node never comes
    // up to the top level from below it.
    bool mayMoveInto(const QModelIndex& node, const QModelIndex& parent) const;
    bool carriesOwnNode(const QMimeData& data) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // An edited label is announced, not written: the title changes as an undoable step of the document.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // A drop moves nothing itself: it is announced, and the document's model moves the element.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    void labelEdited(pugi::xml_node element, const QString& text);
    // The dragged node was dropped where moving it is allowed; nothing has moved yet.
    void nodeDropped(const scrivora::TreeDrop& drop);
    // `element`'s node and the nodes inside it are about to go.
    void nodeRemoving(pugi::xml_node element);

private:
    using Element = pugi::xml_node_struct*;
    struct Node {
        Element parent = nullptr;
        int row = 0;
        bool fetched = false;
        TreePicture picture = TreePicture::ClosedFolder;
        std::vector<Element> children;
    };

    bool isShown(pugi::xml_node element) const;
    // The element of the node that `element`'s node stands under: the document element for the top level.
    Element shownParentOf(pugi::xml_node element) const;
    // `element`'s node when rows were made for it (the document element's always are), else null.
    Node* nodeOf(Element element) const;
    // Makes `parent`'s rows from the document, leaving out `skipped`, unless they were made before.
    void fetch(Element parent, Element skipped = nullptr) const;
    void addRow(Element parent, Element child) const;
    void forget(Element root);
    void renumber(Node& parent, int from) const;
    // The row that `element` takes among `parent`'s children in document order, `skippedRow` left out.
    int rowFor(const Node& parent, pugi::xml_node element, int skippedRow = -1) const;
    QModelIndex indexOfElement(Element element) const;

    void insertShown(pugi::xml_node element);
    void removeShown(pugi::xml_node element);
    void moveShown(pugi::xml_node element);
    void changeShown(pugi::xml_node element);
    void removeRows(Element parent, int first, int last);
    void insertRow(Element parent, pugi::xml_node element);

    Element root_ = nullptr;
    // Node-based, so that a node stays where it is while others come and go.
    mutable std::unordered_map<Element, Node> nodes_;
    // Elements shown without a title: added untitled, or left so by a rename.
    QSet<Element> untitledShown_;
    QHash<Element, QString> labels_;
    mutable pugi::xml_node dragged_;
    const QByteArray dragMark_;
};

}  // namespace scrivora
