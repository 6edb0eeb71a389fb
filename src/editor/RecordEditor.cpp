#include "editor/RecordEditor.h"

#include "crypto/Cipher.h"
#include "document/RecordText.h"
#include "editor/DroppedFiles.h"
#include "editor/LinkFinder.h"
#include "editor/LinkHighlighter.h"
#include "editor/LinkTarget.h"
#include "editor/PictureResizer.h"
#include "editor/ShownColours.h"
#include "editor/UndoStepLimit.h"
#include "editor/ZoomFit.h"
#include "editor/ZoomedPaintDevice.h"
#include "editor/rtf/RecordRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <QUuid>
#include <QWheelEvent>

namespace scrivora {

namespace {

constexpr int WheelNotch = 120;

bool dropsDocument(const QMimeData* data) {
    return data && !DroppedFiles::documentToOpen(DroppedFiles::localFiles(*data)).isEmpty();
}

bool sameLink(const QTextCharFormat& a, const QTextCharFormat& b) {
    return a.isAnchor() && b.isAnchor() && a.anchorHref() == b.anchorHref();
}

// Text typed right after a link is not part of it, as in word processors: the caret at a link's end
// takes the link's format without the link, its colour and its underline. So does the caret in an
// empty paragraph begun at a link's end.
void leaveLinkAtItsEnd(QTextEdit& editor) {
    const QTextCursor cursor = editor.textCursor();
    const QTextCharFormat before = cursor.charFormat();
    if (cursor.hasSelection() || (cursor.atBlockStart() && !cursor.atBlockEnd()) || !before.isAnchor())
        return;
    if (!cursor.atBlockEnd()) {
        QTextCursor next = cursor;
        next.movePosition(QTextCursor::NextCharacter);
        if (sameLink(next.charFormat(), before)) return;
    }
    QTextCharFormat plain = before;
    plain.setAnchor(false);
    plain.clearProperty(QTextFormat::AnchorHref);
    plain.clearProperty(QTextFormat::AnchorName);
    plain.clearForeground();
    plain.setFontUnderline(false);
    editor.setCurrentCharFormat(plain);
}

}  // namespace

RecordEditor::RecordEditor(QWidget* parent)
    : QTextEdit(parent),
      undoLimit_(new UndoStepLimit(*document(), MaxUndoSteps, this)),
      pictureResizer_(new PictureResizer(*this)),
      highlighter_(new LinkHighlighter(document())) {
    setObjectName(QStringLiteral("RichEdit_Content"));
    setLineWrapMode(QTextEdit::WidgetWidth);
    followPalette();
}

RecordEditor::~RecordEditor() {
    // The layout must not keep a device that is gone.
    document()->documentLayout()->setPaintDevice(nullptr);
}

void RecordEditor::setRecordBytes(const QByteArray& bytes) {
    // A record is loaded at its own size; the zoom is applied to it afterwards, when it is known to fit.
    applyZoom(100);
    // The editor has no caret while the text comes in: one carried along would end up selecting much
    // of it, and drawing that selection, or moving the caret, lays out the whole record at once rather
    // than while the user reads its start.
    setTextCursor(QTextCursor());
    // What was marked over the text shown before goes with it.
    setExtraSelections({});
    rtf::loadRecordText(*document(), bytes);
    setTextCursor(QTextCursor(document()));
    undoLimit_->forget();
}

void RecordEditor::showFromStart() {
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

QByteArray RecordEditor::recordBytes() const {
    return rtf::saveRecordText(*document());
}

QString RecordEditor::contentDigest() const {
    return digestOf(recordBytes());
}

// The digest never leaves memory and is only compared with another of the same kind: the bytes are
// hashed as they are, without first being widened into the text the document stores.
QString RecordEditor::digestOf(const QByteArray& recordBytes) {
    return QString::fromLatin1(QCryptographicHash::hash(recordBytes, QCryptographicHash::Md5).toHex());
}

void RecordEditor::setEditable(bool editable) {
    setReadOnly(!editable);
    if (!editable) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// ---- Zoom ----

bool RecordEditor::setZoomPercent(int percent) {
    const int shown = percent > 0 ? percent : 100;
    // At its own size a record is shown as it was loaded, whatever its length; measuring it first
    // would take a pass over every paragraph of a long record each time one is shown.
    if (shown == 100 && zoomPercent_ == 100) return true;
    if (!ZoomFit::fits(*document(), zoomPercent_, shown, wrapWidth())) return false;
    applyZoom(shown);
    return true;
}

void RecordEditor::applyZoom(int percent) {
    if (percent == zoomPercent_) return;
    std::unique_ptr<ZoomedPaintDevice> device =
        percent == 100 ? nullptr : std::make_unique<ZoomedPaintDevice>(viewport()->logicalDpiY(), percent);
    document()->documentLayout()->setPaintDevice(device.get());
    zoomDevice_ = std::move(device);
    zoomPercent_ = percent;
    relayout();
}

// Setting the same default font lays the whole document out again without touching its text, so that
// neither the undo steps nor the contents change.
void RecordEditor::relayout() {
    document()->setDefaultFont(document()->defaultFont());
    ensureCursorVisible();
}

void RecordEditor::setWordWrap(bool wraps) {
    if (!ZoomFit::fits(*document(), zoomPercent_, zoomPercent_, wraps ? double(viewport()->width()) : 0.0))
        applyZoom(100);
    setLineWrapMode(wraps ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

double RecordEditor::wrapWidth() const {
    return wrapsWords() ? double(viewport()->width()) : 0.0;
}

// ---- Undo ----

void RecordEditor::undoStep() {
    if (!isEditable() || !undoLimit_->canUndo()) return;
    undo();
    undoLimit_->undone();
}

void RecordEditor::redoStep() {
    if (!isEditable() || !undoLimit_->canRedo()) return;
    redo();
    undoLimit_->redone();
}

// ---- Input ----

void RecordEditor::wheelEvent(QWheelEvent* event) {
    emit wheelTurned(event->buttons(), event->modifiers());
    if (event->modifiers() != Qt::ControlModifier) {
        QTextEdit::wheelEvent(event);
        return;
    }
    // The text edit would change its default font instead, which is part of the stored text.
    event->accept();
    wheelAngle_ += event->angleDelta().y();
    const int notches = wheelAngle_ / WheelNotch;
    wheelAngle_ -= notches * WheelNotch;
    if (notches != 0) emit zoomWheelTurned(notches);
}

// Undo and redo from the keyboard keep to the same step limit as the commands.
void RecordEditor::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        undoStep();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redoStep();
        event->accept();
        return;
    }
    if (!event->text().isEmpty() && event->text().front().isPrint()) leaveLinkAtItsEnd(*this);
    QTextEdit::keyPressEvent(event);
}

void RecordEditor::mousePressEvent(QMouseEvent* event) {
    if (pictureResizer_->mousePress(*event)) return;
    pressedLink_ = linkAt(event->position().toPoint());
    QTextEdit::mousePressEvent(event);
}

// A link opens on a click, not when a selection is dragged across it.
void RecordEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (pictureResizer_->mouseRelease(*event)) return;
    QTextEdit::mouseReleaseEvent(event);
    const QString link = std::exchange(pressedLink_, QString());
    if (!link.isEmpty() && !textCursor().hasSelection() && linkAt(event->position().toPoint()) == link)
        emit linkClicked(link, event->button());
}

void RecordEditor::mouseMoveEvent(QMouseEvent* event) {
    if (pictureResizer_->mouseMove(*event)) return;
    QTextEdit::mouseMoveEvent(event);
    const bool overLink = !linkAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

// A link's text need not say where it leads: the pointer resting on it shows the real target.
bool RecordEditor::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTextEdit::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString link = linkAt(help->pos());
    if (link.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), LinkTarget::shownTarget(LinkFinder::urlOf(link)), viewport());
    return true;
}

void RecordEditor::contextMenuEvent(QContextMenuEvent* event) {
    if (!popupMenu_) return;
    emit popupMenuAbout(event->pos());
    popupMenu_->popup(event->globalPos());
}

void RecordEditor::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    pictureResizer_->paint(painter);
}

// A palette of the desktop's or the program's own that changes while the program runs reaches the
// editor as this change (Qt resolves an application palette change into one for each widget). The text
// is drawn anew only when the page or the text colour differ.
void RecordEditor::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) followPalette();
}

// The colours of an editor in use: one that shows no record is disabled and greyed, but a record is only
// ever read in an enabled one.
void RecordEditor::followPalette() {
    highlighter_->setPageColours(ShownColours(palette().color(QPalette::Active, QPalette::Base),
                                              palette().color(QPalette::Active, QPalette::Text)));
}

QString RecordEditor::linkAt(const QPoint& position) const {
    const QString anchor = anchorAt(position);
    if (!anchor.isEmpty()) return anchor;
    const QPointF documentPoint =
        position + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int cursor = document()->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
    if (cursor < 0) return {};
    const QTextBlock block = document()->findBlock(cursor);
    return LinkFinder::linkAt(block.text(), cursor - block.position());
}

// ---- Drops ----

// A document dropped on the editor opens as it would on the window, editable or not; its name is
// never typed into the record.
void RecordEditor::dragEnterEvent(QDragEnterEvent* event) {
    if (dropsDocument(event->mimeData()))
        event->acceptProposedAction();
    else
        QTextEdit::dragEnterEvent(event);
}

void RecordEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (dropsDocument(event->mimeData()))
        event->acceptProposedAction();
    else
        QTextEdit::dragMoveEvent(event);
}

void RecordEditor::dropEvent(QDropEvent* event) {
    if (!dropsDocument(event->mimeData())) return QTextEdit::dropEvent(event);
    event->acceptProposedAction();
    emit documentDropped(DroppedFiles::localFiles(*event->mimeData()));
}

// ---- Paste ----

bool RecordEditor::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

// A picture on the clipboard goes in as a picture of the record.
void RecordEditor::insertFromMimeData(const QMimeData* source) {
    if (source->hasImage() && !source->hasText()) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (!image.isNull())
            textCursor().insertImage(
                image, QStringLiteral("pasted-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

}  // namespace scrivora
