#pragma once

#include <QStyledItemDelegate>

namespace scrivora {

// Edits a tree node's label in place and tells when an edit was confirmed, also with an unchanged
// text; a cancelled edit says nothing. The tree's own change signal cannot tell the two apart, as it
// also fires for pictures.
class NodeLabelDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void labelConfirmed(const QModelIndex& index) const;
};

}  // namespace scrivora
