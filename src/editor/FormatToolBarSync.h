#pragma once

namespace scrivora {

class RecordEditor;
struct FormatControls;

// Makes the formatting tool bars show the text at the caret: style and position buttons, list and
// alignment buttons, size and font. It runs on every caret move, so it reads only the caret's own
// character and paragraph. In read-only mode the controls keep what they showed last.
class FormatToolBarSync {
public:
    FormatToolBarSync(const RecordEditor& editor, const FormatControls& controls)
        : editor_(editor), controls_(controls) {}

    void RichEdit_ContentSelectionChange();

private:
    void showCharacterFormat();
    void showParagraphFormat();

    const RecordEditor& editor_;
    const FormatControls& controls_;
};

}  // namespace scrivora
