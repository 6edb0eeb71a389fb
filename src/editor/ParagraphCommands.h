#pragma once

class QToolButton;
class QWidget;

namespace scrivora {

class RecordEditor;
class UserDialogs;
struct FormatControls;

// The paragraph commands: the alignment and list buttons and the paragraph dialog. All act on the
// paragraphs of the selection and do nothing while the editor is read-only.
class ParagraphCommands {
public:
    ParagraphCommands(RecordEditor& editor, const FormatControls& controls, UserDialogs& dialogs)
        : editor_(editor), controls_(controls), dialogs_(dialogs) {}

    // `button` is one of the four alignment buttons; its tag (0 left, 1 right, 2 centre, 3 justify)
    // is the alignment it sets.
    void AlignmentButtonClick(QToolButton& button);
    void BulletsClick();
    // Arabic numbers followed by a period, from 1.
    void ArabicNumbersClick();
    // A new paragraph dialog each time, owned by `owner`.
    void mnu_ParagraphSettingsClick(QWidget* owner);

    // The tag each alignment button carries.
    static const char* const AlignmentTag;

private:
    void showAlignment(int alignment) const;

    RecordEditor& editor_;
    const FormatControls& controls_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
