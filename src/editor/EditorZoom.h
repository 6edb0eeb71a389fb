#pragma once

#include <Qt>

class QComboBox;

namespace scrivora {

class RecordEditor;

// The zoom list `ZoomViewRTF` and the editor's zoom: the list sets the zoom, and shows the editor's
// zoom again where the wheel may have changed it.
class EditorZoom {
public:
    EditorZoom(QComboBox& list, RecordEditor& editor) : list_(list), editor_(editor) {}

    // Applies the level chosen in the list, or the largest level below it that the record can take;
    // with none chosen zooming is off. Also run after every record shown and every change of wrapping,
    // so that each record is shown at the list's zoom where it can be.
    void ZoomViewRTFCloseUp();
    // The wheel turned over the editor: with the left button alone held (no Shift, Ctrl or Alt) the
    // list shows the editor's zoom.
    void RichEdit_ContentMouseWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // Ctrl+wheel, Ctrl+Plus and Ctrl+Minus move the zoom by one level of the list per notch or key.
    void zoomByWheel(int notches);
    // The list selects the level of the editor's zoom, or none when the zoom is outside the list.
    void showEditorZoom();

private:
    QComboBox& list_;
    RecordEditor& editor_;
};

}  // namespace scrivora
