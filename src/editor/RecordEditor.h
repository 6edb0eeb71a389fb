#pragma once

#include <QByteArray>
#include <QTextEdit>

#include <memory>

class QMenu;

namespace scrivora {

class LinkHighlighter;
class PictureResizer;
class UndoStepLimit;
class ZoomedPaintDevice;

// The record editor. A record's text passes in and out as Windows-1251 bytes: it is read as RTF when
// it is RTF and as plain text otherwise, and always written back as RTF.
// Beyond a text edit it zooms everything it shows, shows addresses in the text as links and reports
// clicks on them, and undoes at most the last MaxUndoSteps steps.
class RecordEditor : public QTextEdit {
    Q_OBJECT

public:
    static constexpr int MaxUndoSteps = 100;

    explicit RecordEditor(QWidget* parent = nullptr);
    ~RecordEditor() override;

    void setRecordBytes(const QByteArray& bytes);
    // The caret at the start of the text, and the text shown from its top left, whatever the zoom.
    void showFromStart();
    QByteArray recordBytes() const;

    // The digest of the text as it would be stored, to notice that the text was edited.
    QString contentDigest() const;
    // The same digest of bytes already taken from the editor, sparing a second write of a large text.
    static QString digestOf(const QByteArray& recordBytes);

    // Every command that changes the text asks this first; read-only refuses typing too, and so does
    // an editor disabled while it shows no record.
    bool isEditable() const { return isEnabled() && !isReadOnly(); }
    // A read-only editor still moves its caret and selects with the keyboard, so that text can be
    // read, selected and copied.
    void setEditable(bool editable);

    // The zoom in percent; 0 turns zooming off, which shows the text at its own size. A zoom whose
    // layout would grow too large for the text (ZoomFit) is refused: the zoom stays and false is
    // returned.
    bool setZoomPercent(int percent);
    int zoomPercent() const { return zoomPercent_; }

    // Wrapping multiplies the lines of a zoomed text; where they would no longer fit (ZoomFit), the text
    // goes back to its own size.
    void setWordWrap(bool wraps);
    bool wrapsWords() const { return lineWrapMode() != QTextEdit::NoWrap; }

    void undoStep();
    void redoStep();

    // The menu the editor shows on a right click.
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    // The link under a point of the viewport: a hyperlink's address or an address found in the text.
    QString linkAt(const QPoint& position) const;
    PictureResizer& pictureResizer() { return *pictureResizer_; }
    // What the editor draws over the text without changing it: links, misspelled words.
    LinkHighlighter& highlighter() { return *highlighter_; }

signals:
    // The wheel turned over the editor, before the editor scrolls.
    void wheelTurned(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // The wheel turned while Ctrl alone was held, by this many whole notches (negative: towards the
    // user). The editor does not scroll then.
    void zoomWheelTurned(int notches);
    void linkClicked(const QString& link, Qt::MouseButton button);
    // Files that open a document (DroppedFiles) were dropped on the editor; they are not inserted.
    void documentDropped(const QStringList& fileNames);
    // The pop-up menu is about to open for this point of the viewport; it may still be filled.
    void popupMenuAbout(const QPoint& position);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void applyZoom(int percent);
    void followPalette();
    void relayout();
    double wrapWidth() const;

    UndoStepLimit* undoLimit_;
    PictureResizer* pictureResizer_;
    LinkHighlighter* highlighter_;
    std::unique_ptr<ZoomedPaintDevice> zoomDevice_;
    int zoomPercent_ = 100;
    int wheelAngle_ = 0;
    QString pressedLink_;
    QMenu* popupMenu_ = nullptr;
};

}  // namespace scrivora
