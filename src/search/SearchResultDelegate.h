#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace scrivora {

// Draws a search result as two lines: the node's title as the tree shows it, then its path and the
// found text in its context, the match in bold. The second line is asked for only for the rows drawn.
class SearchResultDelegate : public QStyledItemDelegate {
public:
    // `describe` gives a row's second line as HTML.
    SearchResultDelegate(std::function<QString(int row)> describe, QObject* parent)
        : QStyledItemDelegate(parent), describe_(std::move(describe)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<QString(int row)> describe_;
};

}  // namespace scrivora
