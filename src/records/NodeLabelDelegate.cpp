/*
 * Keeps the editor that the view last created in a guarded pointer, which empties itself when that
 * editor is destroyed, and cuts string labels to MaxDrawnLength characters before the base class
 * formats them.
 */
#include "records/NodeLabelDelegate.h"

#include <QChar>

namespace scrivora {

QWidget* NodeLabelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    openEditor_ = QStyledItemDelegate::createEditor(parent, option, index);
    return openEditor_;
}

QString NodeLabelDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    if (value.typeId() != QMetaType::QString) return QStyledItemDelegate::displayText(value, locale);
    QString text = value.toString();
    // Example: a 1500-character title becomes its first 1024 characters plus one marker character,
    // 1025 in all; values that are not strings go to the base unchanged.
    if (text.size() > MaxDrawnLength) text = text.left(MaxDrawnLength) + QChar(0x2026);
    return QStyledItemDelegate::displayText(text, locale);
}

}  // namespace scrivora
