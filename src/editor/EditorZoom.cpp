#include "editor/EditorZoom.h"

#include "editor/RecordEditor.h"
#include "editor/ZoomLevels.h"

#include <QComboBox>

#include <algorithm>

namespace scrivora {

// A level too large for the record is refused by the editor; the record then shows at the largest level
// it takes, and the list keeps the choice for the records that can take it.
void EditorZoom::ZoomViewRTFCloseUp() {
    const int chosen = list_.currentIndex();
    if (chosen < 0) {
        editor_.setZoomPercent(0);
        return;
    }
    for (int level = chosen; level >= 0; --level)
        if (editor_.setZoomPercent(ZoomLevels::percentOf(level))) return;
}

void EditorZoom::RichEdit_ContentMouseWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (buttons == Qt::LeftButton && !(modifiers & keys)) showEditorZoom();
}

// Steps from the chosen level, which a record too large for it does not show: stepping from the shown
// level instead would never get past the first level above it.
void EditorZoom::zoomByWheel(int notches) {
    int level = list_.currentIndex();
    if (level < 0) level = ZoomLevels::levelNearest(editor_.zoomPercent());
    if (level < 0) level = ZoomLevels::NormalLevel;
    list_.setCurrentIndex(std::clamp(level + notches, 0, ZoomLevels::count() - 1));
    ZoomViewRTFCloseUp();
}

void EditorZoom::showEditorZoom() {
    list_.setCurrentIndex(ZoomLevels::levelNearest(editor_.zoomPercent()));
}

}  // namespace scrivora
