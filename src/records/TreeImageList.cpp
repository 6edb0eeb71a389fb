/*
 * Supplies the tree's icons from the application style, chosen by TreePicture, and builds a
 * locked-record icon by painting a padlock over the record page at three sizes. Both functions
 * build their icons once, in function-local statics, on the first call, so the application must
 * exist before either is called.
 */
#include "records/TreeImageList.h"

#include "records/TreePicture.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <array>

namespace scrivora {

QIcon TreeImageList::icon(TreePicture picture) {
    // Looked up once: a large document makes one node per element.
    static const std::array<QIcon, 3> icons = [] {
        QStyle* style = QApplication::style();
        return std::array<QIcon, 3>{style->standardIcon(QStyle::SP_DirClosedIcon),
                                    style->standardIcon(QStyle::SP_DirOpenIcon),
                                    style->standardIcon(QStyle::SP_FileIcon)};
    }();
    // The picture's underlying value selects the slot, so it must be 0, 1 or 2.
    return icons[static_cast<std::size_t>(picture)];
}

namespace {

// A padlock filling the lower right part of a square of `size` pixels: a shackle over a solid body.
void drawLock(QPainter& painter, int size) {
    // All coordinates are in sixteenths of the side. At 32 px the body is 15 by 12 px, starting at
    // (16, 19).
    const double unit = size / 16.0;
    const QRectF body(8 * unit, 9.5 * unit, 7.5 * unit, 6 * unit);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.6 * unit));
    painter.setBrush(Qt::NoBrush);
    // The shackle is drawn first, so the body filled afterwards covers its lower part.
    painter.drawRoundedRect(QRectF(9.5 * unit, 5.5 * unit, 4.5 * unit, 7 * unit), 2 * unit, 2 * unit);
    painter.setPen(QPen(QColor(90, 60, 0), unit));
    painter.setBrush(QColor(235, 180, 40));
    painter.drawRoundedRect(body, unit, unit);
}

}  // namespace

QIcon TreeImageList::lockedRecordIcon() {
    static const QIcon locked = [] {
        const QIcon page = icon(TreePicture::Record);
        QIcon result;
        for (const int size : {16, 24, 32}) {
            QPixmap pixmap = page.pixmap(size, size);
            QPainter painter(&pixmap);
            // Uses the pixmap's actual width, which can be smaller than the requested size when
            // the style has no image that large.
            drawLock(painter, pixmap.width());
            painter.end();
            result.addPixmap(pixmap);
        }
        return result;
    }();
    return locked;
}

}  // namespace scrivora
