/*
 * Paints each result row as two stacked lines: the title by the base delegate in a rect one line
 * high, then the HTML from describe_ laid out by a QTextDocument; sizeHint reserves exactly those
 * two lines.
 */
#include "search/SearchResultDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace scrivora {

void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem title = option;
    initStyleOption(&title, index);
    // A 14-pixel font gives lines of 16, so the second starts 16 below the row's top and sizeHint
    // asks 32.
    const int lineHeight = option.fontMetrics.height() + 2;
    title.rect.setHeight(lineHeight);
    QStyledItemDelegate::paint(painter, title, index);
    QStyleOptionViewItem second = option;
    second.rect.setTop(option.rect.top() + lineHeight);
    // The base delegate painted only the title's rect, so the second line's selection background
    // is filled here.
    if (option.state & QStyle::State_Selected) painter->fillRect(second.rect, option.palette.highlight());
    QTextDocument text;
    text.setDefaultFont(option.font);
    text.setDocumentMargin(0);
    text.setHtml(describe_(index.row()));
    painter->save();
    painter->translate(second.rect.left() + 4, second.rect.top());
    painter->setClipRect(QRect(0, 0, second.rect.width() - 4, second.rect.height()));
    QAbstractTextDocumentLayout::PaintContext context;
    // Dimmed unless selected, setting the second line apart from the title.
    context.palette.setColor(QPalette::Text, option.state & QStyle::State_Selected
                                                 ? option.palette.highlightedText().color()
                                                 : option.palette.placeholderText().color());
    text.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize title = QStyledItemDelegate::sizeHint(option, index);
    return {title.width(), 2 * (option.fontMetrics.height() + 2)};
}

}  // namespace scrivora
