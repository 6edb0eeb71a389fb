/*
 * Lets the mouse resize an inline picture of a QTextEdit. position_ holds the document position of
 * the picture that shows handles, or -1. A press on one of its handles starts a drag: the press
 * records the press point, the shown rectangle and the format size, and each move derives a new
 * size from them and writes it into the picture's character format. Any document change not made
 * by this class clears the selection, since the picture may have moved. Outside a drag, a press
 * selects the picture under the pointer or none.
 */
#include "editor/PictureResizer.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextImageFormat>

namespace scrivora {

namespace {

// The smallest side a dragged picture can shrink to, in document pixels.
constexpr qreal MinSide = 4;

// The last position is the document's closing paragraph separator, so it is excluded. charFormat
// reports the character before the cursor, hence position + 1. The result is invalid when that
// character is not an image, and callers check isValid.
QTextImageFormat imageFormatAt(const QTextDocument& document, int position) {
    if (position < 0 || position >= document.characterCount() - 1) return {};
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat().toImageFormat();
}

// The order matches handle_: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
QPointF corner(const QRectF& rect, int handle) {
    switch (handle) {
        case 0:
            return rect.topLeft();
        case 1:
            return rect.topRight();
        case 2:
            return rect.bottomRight();
        default:
            return rect.bottomLeft();
    }
}

QRectF handleRect(QPointF centre) {
    const qreal half = PictureResizer::HandleSize / 2;
    return QRectF(centre - QPointF(half, half),
                  QSizeF(PictureResizer::HandleSize, PictureResizer::HandleSize));
}

}  // namespace

PictureResizer::PictureResizer(QTextEdit& editor) : QObject(&editor), editor_(editor) {
    // Any other edit may move or remove the picture: its handles go.
    connect(editor.document(), &QTextDocument::contentsChange, this, [this] {
        // resizePicture raises applying_ around its own format change, so the picture being
        // resized keeps its handles.
        if (!applying_) position_ = -1;
    });
}

// The shown width is the distance between the caret positions on either side of the picture
// character, and the height is scaled by the same ratio. For example, a 200×100 format shown 300
// wide gives a height of 150. The picture's bottom sits on the line's baseline. Scroll offsets
// turn document coordinates into viewport coordinates.
QRectF PictureResizer::pictureRect(int position) const {
    const QTextDocument& document = *editor_.document();
    const QTextImageFormat format = imageFormatAt(document, position);
    // A picture with no width in its format cannot be scaled, so it gets no rectangle.
    if (!format.isValid() || format.width() <= 0) return {};
    const QTextBlock block = document.findBlock(position);
    const int inBlock = position - block.position();
    const QTextLine line = block.layout() ? block.layout()->lineForTextPosition(inBlock) : QTextLine();
    if (!line.isValid()) return {};
    const qreal left = line.cursorToX(inBlock), right = line.cursorToX(inBlock + 1);
    // The layout may be zoomed: the shown width against the format's gives the zoom.
    const qreal height = format.height() * (right - left) / format.width();
    const QPointF origin =
        document.documentLayout()->blockBoundingRect(block).topLeft() -
        QPointF(editor_.horizontalScrollBar()->value(), editor_.verticalScrollBar()->value());
    return QRectF(origin.x() + left, origin.y() + line.y() + line.ascent() - height, right - left, height);
}

int PictureResizer::pictureAt(QPointF point) const {
    const QPointF inDocument =
        point + QPointF(editor_.horizontalScrollBar()->value(), editor_.verticalScrollBar()->value());
    const int hit = editor_.document()->documentLayout()->hitTest(inDocument, Qt::FuzzyHit);
    // A fuzzy hit may land on either side of the picture character, so the positions at and before
    // it are both tried. A miss of -1 gives positions -1 and -2, which imageFormatAt rejects.
    for (const int position : {hit, hit - 1})
        if (pictureRect(position).contains(point)) return position;
    return -1;
}

int PictureResizer::handleAt(QPointF point) const {
    if (position_ < 0) return -1;
    const QRectF rect = pictureRect(position_);
    for (int handle = 0; handle < 4; ++handle)
        if (handleRect(corner(rect, handle)).adjusted(-2, -2, 2, 2).contains(point)) return handle;
    return -1;
}

// A press on a handle of the selected picture starts a drag and is taken from the editor. Any
// other left press selects the picture under it, or clears the selection, and still reaches the
// editor. The viewport is repainted to move or remove the handles.
bool PictureResizer::mousePress(const QMouseEvent& event) {
    if (editor_.isReadOnly() || event.button() != Qt::LeftButton) return false;
    const QPointF point = event.position();
    handle_ = handleAt(point);
    if (handle_ >= 0) {
        pressPoint_ = point;
        startRect_ = pictureRect(position_);
        const QTextImageFormat format = imageFormatAt(*editor_.document(), position_);
        // The format size is in document pixels; startRect_ is in shown pixels. Their ratio is the
        // zoom.
        startSize_ = QSizeF(format.width(), format.height());
        return true;
    }
    position_ = pictureAt(point);
    editor_.viewport()->update();
    return false;
}

// For example, a bottom-right drag of (30, 0) on a 300×150 shown picture whose format is 200×100
// gives a zoom of 1.5 and a size of 220×100. With proportions kept, the factor is max(1.1, 1.0),
// so the result is 220×110.
QSizeF PictureResizer::draggedSize(QPointF point, bool keepProportions) const {
    const QPointF moved = point - pressPoint_;
    // Handles on the left or top grow the picture when dragged away from it, too.
    const qreal dx = (handle_ == 0 || handle_ == 3) ? -moved.x() : moved.x();
    const qreal dy = (handle_ == 0 || handle_ == 1) ? -moved.y() : moved.y();
    const qreal zoom = startRect_.width() / startSize_.width();
    QSizeF size((startRect_.width() + dx) / zoom, (startRect_.height() + dy) / zoom);
    if (keepProportions) {
        // The larger relative change wins, so the picture follows whichever side was dragged
        // further.
        const qreal factor = std::max(size.width() / startSize_.width(), size.height() / startSize_.height());
        size = startSize_ * factor;
    }
    return size.expandedTo(QSizeF(MinSide, MinSide));
}

bool PictureResizer::mouseMove(const QMouseEvent& event) {
    if (handle_ < 0) return false;
    // Each move writes the size at once, so the picture is relaid out while dragging.
    resizePicture(position_, draggedSize(event.position(), !(event.modifiers() & Qt::ShiftModifier)));
    return true;
}

bool PictureResizer::mouseRelease(const QMouseEvent& event) {
    if (handle_ < 0) return false;
    // The release point gives the final size before the drag ends.
    mouseMove(event);
    handle_ = -1;
    return true;
}

void PictureResizer::resizePicture(int position, QSizeF size) {
    QTextImageFormat format = imageFormatAt(*editor_.document(), position);
    if (!format.isValid() || editor_.isReadOnly()) return;
    // Sizes are rounded to whole pixels.
    format.setWidth(std::round(size.width()));
    format.setHeight(std::round(size.height()));
    QTextCursor cursor(editor_.document());
    cursor.setPosition(position);
    // The selection covers just the one picture character, so only its format changes.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    applying_ = true;
    cursor.setCharFormat(format);
    applying_ = false;
    position_ = position;
    editor_.viewport()->update();
}

void PictureResizer::paint(QPainter& painter) const {
    if (position_ < 0 || editor_.isReadOnly()) return;
    const QRectF rect = pictureRect(position_);
    if (rect.isEmpty()) return;
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // White squares are drawn over the corners of the dashed outline.
    for (int handle = 0; handle < 4; ++handle) painter.drawRect(handleRect(corner(rect, handle)));
}

}  // namespace scrivora
