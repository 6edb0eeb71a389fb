#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace scrivora {

// Edits a tree node's label in place, keeping hold of the open editor so that a save can confirm it.
// Labels are drawn and measured from their first MaxDrawnLength characters only: a title of megabytes
// would otherwise be laid out in full at every repaint of the tree.
class NodeLabelDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int MaxDrawnLength = 1024;

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    // The label editor while an edit is open, else null.
    QWidget* openEditor() const { return openEditor_; }

private:
    mutable QPointer<QWidget> openEditor_;
};

}  // namespace scrivora
