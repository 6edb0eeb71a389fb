/*
 * Turns clicks on the paragraph buttons and the paragraph menu into ParagraphAttributes writes on
 * the record editor, and ignores them when the editor is not editable. Each handler builds a fresh
 * ParagraphAttributes on the editor. The bullet and number buttons uncheck each other before the
 * numbering is written.
 */
#include "editor/ParagraphCommands.h"

#include "dialogs/UserDialogs.h"
#include "editor/FormatControls.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RecordEditor.h"
#include "editor/TParagraphSettings.h"

#include <QToolButton>

namespace scrivora {

// The property name under which each alignment button holds its Alignment value.
const char* const ParagraphCommands::AlignmentTag = "tag";

void ParagraphCommands::AlignmentButtonClick(QToolButton& button) {
    if (!editor_.isEditable()) return;
    // A button without the property reads as 0, which is left alignment.
    const int alignment = button.property(AlignmentTag).toInt();
    ParagraphAttributes(editor_).setAlignment(alignment);
    showAlignment(alignment);
}

// The four buttons show one alignment, as the caret's paragraph now has it.
void ParagraphCommands::showAlignment(int alignment) const {
    for (QToolButton* button : {controls_.LeftAlignment, controls_.CenterAlignment, controls_.RightAlignment,
                                controls_.JustifyAlignment})
        button->setChecked(button->property(AlignmentTag).toInt() == alignment);
}

void ParagraphCommands::BulletsClick() {
    if (!editor_.isEditable()) return;
    // Bullets and numbers are exclusive, so the other button is unchecked first.
    controls_.ArabicNumbers->setChecked(false);
    ParagraphAttributes(editor_).setNumbering(
        controls_.Bullets->isChecked() ? ParagraphAttributes::Bullet : ParagraphAttributes::NoNumbering);
}

void ParagraphCommands::ArabicNumbersClick() {
    if (!editor_.isEditable()) return;
    controls_.Bullets->setChecked(false);
    ParagraphAttributes paragraph(editor_);
    if (!controls_.ArabicNumbers->isChecked()) {
        paragraph.setNumbering(ParagraphAttributes::NoNumbering);
        return;
    }
    // Style and start are set before numbering. They change any list the selection is already in,
    // and joinList then keeps that list's format, so the numbers restart at 1 with a period.
    paragraph.setNumberingStyle(ParagraphAttributes::Period);
    paragraph.setNumberingStart(1);
    paragraph.setNumbering(ParagraphAttributes::ArabicNumbers);
}

void ParagraphCommands::mnu_ParagraphSettingsClick(QWidget* owner) {
    if (!editor_.isEditable()) return;
    ParagraphAttributes paragraph(editor_);
    // The dialog reads and writes through the same attributes object.
    TParagraphSettings dialog(paragraph, owner);
    dialogs_.execDialog(dialog);
}

}  // namespace scrivora
