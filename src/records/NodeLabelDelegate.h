#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace scrivora {

// Edits a tree node's label in place and tells when an edit was confirmed, also with an unchanged
// text; a cancelled edit says nothing. The tree's own change signal cannot tell the two apart, as it
// also fires for pictures.
// Labels are drawn and measured from their first MaxDrawnLength characters only: a title of megabytes
// would otherwise be laid out in full at every repaint of the tree.
class NodeLabelDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int MaxDrawnLength = 1024;

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    // The label editor while an edit is open, else null.
    QWidget* openEditor() const { return openEditor_; }

signals:
    void labelConfirmed(const QModelIndex& index) const;

private:
    mutable QPointer<QWidget> openEditor_;
};

}  // namespace scrivora
