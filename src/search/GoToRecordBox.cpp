/*
 * A filter dialog over the tree's records. Opening it builds a RecordFinder from the tree's nodes
 * in top-down order. Each edit of the field lists the finder's matches for ShownMatches, each line
 * showing the record's path. Choosing a line closes the box and emits the node's position in that
 * order. The finder is rebuilt at each open, so changes to the tree made while the box is closed
 * are seen the next time.
 */
#include "search/GoToRecordBox.h"

#include "localization/Messages.h"
#include "search/TreeOrder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace scrivora {

namespace {

// Enough to choose from; a longer list only costs time at every key.
constexpr size_t ShownMatches = 50;
// Each list line carries its node's position in the tree's order under this role.
constexpr int NodeRole = Qt::UserRole;

}  // namespace

GoToRecordBox::GoToRecordBox(RecordTree& tree, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), tree_(tree) {
    setObjectName(QStringLiteral("GoToRecordBox"));
    GoToRecord_Edit = new QLineEdit(this);
    GoToRecord_Edit->setObjectName(QStringLiteral("GoToRecord_Edit"));
    GoToRecord_ListBox = new QListWidget(this);
    GoToRecord_ListBox->setObjectName(QStringLiteral("GoToRecord_ListBox"));
    GoToRecord_ListBox->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GoToRecord_Edit);
    layout->addWidget(GoToRecord_ListBox, 1);
    resize(520, 320);
    connect(GoToRecord_Edit, &QLineEdit::textEdited, this, &GoToRecordBox::findTyped);
    connect(GoToRecord_ListBox, &QListWidget::itemActivated, this, &GoToRecordBox::choose);
    connect(GoToRecord_ListBox, &QListWidget::itemClicked, this, &GoToRecordBox::choose);
    GoToRecord_Edit->installEventFilter(this);
}

void GoToRecordBox::open() {
    setWindowTitle(Messages::text(QStringLiteral("sGoToRecordCaption")));
    finder_ = std::make_unique<RecordFinder>(TreeOrder(tree_).nodes());
    GoToRecord_Edit->clear();
    GoToRecord_ListBox->clear();
    QDialog::open();
    GoToRecord_Edit->setFocus();
}

void GoToRecordBox::findTyped() {
    GoToRecord_ListBox->clear();
    if (!finder_) return;
    for (const RecordFinder::Found& found : finder_->find(GoToRecord_Edit->text(), ShownMatches)) {
        auto* line = new QListWidgetItem(finder_->path(found.node), GoToRecord_ListBox);
        line->setData(NodeRole, found.node);
    }
    // Making the first match current lets Enter take it without an arrow key; with no matches no
    // row is current, and choose does nothing.
    GoToRecord_ListBox->setCurrentRow(0);
}

void GoToRecordBox::choose() {
    const QListWidgetItem* line = GoToRecord_ListBox->currentItem();
    if (!line) return;
    const int node = line->data(NodeRole).toInt();
    // Accepted before emitting, so the box is already closed when the record is shown.
    accept();
    emit recordChosen(node, QString());
}

// The arrows move through the matches while the typing goes on in the field; Enter takes the match.
bool GoToRecordBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GoToRecord_Edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // The field's own key event is passed on, so the list moves its current row as if it
            // had the focus.
            QCoreApplication::sendEvent(GoToRecord_ListBox, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace scrivora
