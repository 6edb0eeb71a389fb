#pragma once

#include "document/NodeList.h"

#include <QDialog>

#include <vector>

class QDialogButtonBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace scrivora {

// Picks the record a new link leads to: the document's tree, and a filter field that narrows it to
// the nodes whose title holds the typed text (with the folders above them) as the user types.
class RecordLinkDialog : public QDialog {
    Q_OBJECT

public:
    RecordLinkDialog(const std::vector<DocumentNode>& nodes, QWidget* parent = nullptr);

    // The element of the chosen node; null while none is chosen.
    pugi::xml_node chosenElement() const;

    QLineEdit* filterField() const { return filter_; }
    QTreeWidget* tree() const { return tree_; }

private:
    void fillTree();
    void applyFilter(const QString& text);
    bool showMatching(QTreeWidgetItem* item, const QString& text);
    void selectFirstVisible();

    const std::vector<DocumentNode>& nodes_;
    QLineEdit* filter_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace scrivora
