/*
 * Paints the program's icon at run time on a transparent 64-pixel square: an antialiased rounded
 * page, a filled strip down its left edge, and ruled lines across the rest.
 */
#include "window/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace scrivora {

QIcon programIcon() {
    constexpr int size = 64;
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x2b, 0x4a, 0x7c), 3));
    painter.setBrush(QColor(0xf4, 0xf1, 0xe6));
    painter.drawRoundedRect(QRectF(10, 4, 44, 56), 5, 5);
    painter.setBrush(QColor(0x2b, 0x4a, 0x7c));
    painter.drawRect(QRectF(10, 4, 9, 56));
    painter.setPen(QPen(QColor(0x6b, 0x7f, 0x9e), 2.5));
    // y takes 18, 28, 38 and 48, giving four lines that start at x 25, clear of the strip, which
    // ends at x 19.
    for (int y = 18; y <= 48; y += 10) painter.drawLine(QPointF(25, y), QPointF(47, y));
    painter.end();
    return QIcon(picture);
}

}  // namespace scrivora
