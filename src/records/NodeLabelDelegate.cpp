#include "records/NodeLabelDelegate.h"

namespace scrivora {

void NodeLabelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    QStyledItemDelegate::setModelData(editor, model, index);
    emit labelConfirmed(index);
}

}  // namespace scrivora
