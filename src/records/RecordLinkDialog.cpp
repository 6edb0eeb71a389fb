/*
 * Builds a tree of the document's nodes that the user can filter, and reports the element of the
 * node that was picked. The constructor fills the tree once from a node list held by reference, so
 * that list must outlive the dialog; each item stores its index into the list. Typing in the
 * filter hides the branches that do not match and then moves the current item to the first visible
 * match. The OK button is enabled only while an item is current.
 */
#include "records/RecordLinkDialog.h"

#include "localization/Messages.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace scrivora {

namespace {

// The item data role that holds a node's index into nodes_; chosenElement reads it back.
constexpr int NodeIndexRole = Qt::UserRole;

}  // namespace

RecordLinkDialog::RecordLinkDialog(const std::vector<DocumentNode>& nodes, QWidget* parent)
    : QDialog(parent), nodes_(nodes) {
    setObjectName(QStringLiteral("RecordLinkDialog"));
    setWindowTitle(Messages::text(QStringLiteral("sLinkToRecordCaption")));
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("RecordLinkFilter"));
    filter_->setPlaceholderText(Messages::text(QStringLiteral("sLinkToRecordFilter")));
    filter_->setClearButtonEnabled(true);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("RecordLinkTree"));
    tree_->setHeaderHidden(true);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(Messages::text(QStringLiteral("ButtonOK")));
    buttons_->button(QDialogButtonBox::Cancel)->setText(Messages::text(QStringLiteral("ButtonCancel")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons_);
    resize(420, 480);
    fillTree();
    connect(filter_, &QLineEdit::textChanged, this, &RecordLinkDialog::applyFilter);
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { buttons_->button(QDialogButtonBox::Ok)->setEnabled(item); });
    connect(tree_, &QTreeWidget::itemActivated, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK starts disabled; the currentItemChanged connection above enables it only once some item
    // becomes current.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    filter_->setFocus();
}

void RecordLinkDialog::fillTree() {
    std::vector<QTreeWidgetItem*> items;
    items.reserve(nodes_.size());
    for (size_t index = 0; index < nodes_.size(); ++index) {
        const DocumentNode& node = nodes_[index];
        // A node's parent must be an earlier entry of the list, since items holds only the items
        // already made; a negative parent places the node at the top level.
        auto* item = node.parent < 0 ? new QTreeWidgetItem(tree_)
                                     : new QTreeWidgetItem(items[static_cast<size_t>(node.parent)]);
        item->setText(0, node.title);
        item->setData(0, NodeIndexRole, static_cast<int>(index));
        items.push_back(item);
    }
}

pugi::xml_node RecordLinkDialog::chosenElement() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    // A hidden current item counts as no choice, so a node the filter has removed is never linked.
    if (!item || item->isHidden()) return {};
    return nodes_[static_cast<size_t>(item->data(0, NodeIndexRole).toInt())].element;
}

// Enter in the filter field takes the first node left, so that typing a few letters and Enter links.
void RecordLinkDialog::applyFilter(const QString& text) {
    const QString wanted = text.trimmed();
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) showMatching(tree_->topLevelItem(i), wanted);
    // Expanding only while text is typed brings matches inside closed folders into view; clearing
    // the filter leaves the folders as they are.
    if (!wanted.isEmpty()) tree_->expandAll();
    selectFirstVisible();
}

// A node stays when its title holds the text or when one of the nodes inside it does.
bool RecordLinkDialog::showMatching(QTreeWidgetItem* item, const QString& text) {
    bool shown = text.isEmpty() || item->text(0).contains(text, Qt::CaseInsensitive);
    // The child call comes before `|| shown` so that every child is visited and gets its hidden
    // state set, even after an earlier match.
    for (int i = 0; i < item->childCount(); ++i) shown = showMatching(item->child(i), text) || shown;
    item->setHidden(!shown);
    return shown;
}

void RecordLinkDialog::selectFirstVisible() {
    // A current item that is still visible stays current, so typing more letters does not move
    // away from it.
    if (tree_->currentItem() && !tree_->currentItem()->isHidden()) return;
    for (QTreeWidgetItemIterator it(tree_, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        // Folders that are visible only because a node inside them matches are passed over, so the
        // first item whose own title matches becomes current; with an empty filter the first
        // visible item matches.
        if (!(*it)->text(0).contains(filter_->text().trimmed(), Qt::CaseInsensitive)) continue;
        tree_->setCurrentItem(*it);
        return;
    }
    // With no match nothing is current, which disables OK through the currentItemChanged
    // connection.
    tree_->setCurrentItem(nullptr);
}

}  // namespace scrivora
