#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QMouseEvent;
class QPainter;
class QTextEdit;

namespace scrivora {

// Resizing pictures with the mouse. A click on a picture of an editable record puts handles on its
// corners; dragging a handle changes the picture's shown size, keeping its proportions unless Shift is
// held. The size goes into the picture's format, which the record's RTF stores as \picwgoal and
// \pichgoal; each resize is one undo step.
class PictureResizer : public QObject {
    Q_OBJECT

public:
    explicit PictureResizer(QTextEdit& editor);

    // Each returns true when it took the event, which the editor then leaves alone.
    bool mousePress(const QMouseEvent& event);
    bool mouseMove(const QMouseEvent& event);
    bool mouseRelease(const QMouseEvent& event);
    // Draws the handles over the viewport.
    void paint(QPainter& painter) const;

    // The picture at `position` takes `size` (document pixels at the editor's own zoom).
    void resizePicture(int position, QSizeF size);
    // -1 when no picture has handles.
    int selectedPicture() const { return position_; }
    // Where the picture at `position` is shown, in viewport coordinates; empty when it is none.
    QRectF pictureRect(int position) const;

    static constexpr qreal HandleSize = 7;

private:
    int pictureAt(QPointF point) const;
    int handleAt(QPointF point) const;
    QSizeF draggedSize(QPointF point, bool keepProportions) const;

    QTextEdit& editor_;
    int position_ = -1;
    int handle_ = -1;  // 0 top left, 1 top right, 2 bottom right, 3 bottom left
    QPointF pressPoint_;
    QRectF startRect_;
    QSizeF startSize_;
    bool applying_ = false;
};

}  // namespace scrivora
