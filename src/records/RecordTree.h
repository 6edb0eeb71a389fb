#pragma once

#include <QTreeWidget>

#include <functional>

namespace scrivora {

class RecordTreeItem;
class XmlDocument;

// The document tree: one node per titled element of the open document.
class RecordTree : public QTreeWidget {
    Q_OBJECT

public:
    static constexpr int Indent = 19;

    explicit RecordTree(QWidget* parent = nullptr);

    // Fills the tree from `document` and opens its first levels. `progress` hears the share done, in
    // percent, now and then while a large document is being built.
    void BuildTreeFromXml(const XmlDocument& document, const std::function<void(int)>& progress);

    RecordTreeItem* selectedNode() const;

signals:
    // Moving through the tree with the arrow keys shows each record reached, as a click does.
    void arrowKeyReleased();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void addNodes(const XmlDocument& document, const std::function<void(int)>& progress);
    void expandFirstLevels();
    static void expandOneLevel(QTreeWidgetItem* item);
    void showFolderPicture(QTreeWidgetItem* item, bool expanded);
};

}  // namespace scrivora
