#include "editor/EditorZoom.h"

#include "editor/RecordEditor.h"
#include "editor/ZoomLevels.h"

#include <QComboBox>

#include <algorithm>

namespace scrivora {

void EditorZoom::ZoomViewRTFCloseUp() {
    // A level too large for the record is refused; the list must not claim it then.
    if (!editor_.setZoomPercent(ZoomLevels::percentOf(list_.currentIndex()))) showEditorZoom();
}

void EditorZoom::RichEdit_ContentMouseWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (buttons == Qt::LeftButton && !(modifiers & keys)) showEditorZoom();
}

void EditorZoom::zoomByWheel(int notches) {
    int level = ZoomLevels::levelNearest(editor_.zoomPercent());
    if (level < 0) level = ZoomLevels::NormalLevel;
    list_.setCurrentIndex(std::clamp(level + notches, 0, ZoomLevels::count() - 1));
    ZoomViewRTFCloseUp();
}

void EditorZoom::showEditorZoom() {
    list_.setCurrentIndex(ZoomLevels::levelNearest(editor_.zoomPercent()));
}

}  // namespace scrivora
