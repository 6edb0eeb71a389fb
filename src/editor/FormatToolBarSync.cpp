/*
 * Reads the character format and paragraph attributes at the caret and sets each tool-bar control
 * from them. Toggles cover style, vertical position, lists and alignment; the size edit and the
 * font list follow too. Each control pointer used here is dereferenced unchecked, so all must be
 * set before the first caret move.
 */
#include "editor/FormatToolBarSync.h"

#include "editor/CharacterFormatReading.h"
#include "editor/FontList.h"
#include "editor/FormatControls.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RecordEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace scrivora {

void FormatToolBarSync::RichEdit_ContentSelectionChange() {
    if (editor_.isReadOnly()) return;
    showCharacterFormat();
    showParagraphFormat();
}

void FormatToolBarSync::showCharacterFormat() {
    const QTextCharFormat format = editor_.currentCharFormat();
    const FormatControls& c = controls_;
    // Bold is any weight from DemiBold up, so a semi-bold font also presses the button.
    c.BoldFont->setChecked(format.fontWeight() >= QFont::DemiBold);
    c.ItalicFont->setChecked(format.fontItalic());
    c.UnderlineFont->setChecked(format.fontUnderline());
    c.StrikeoutFont->setChecked(format.fontStrikeOut());
    // Superscript and subscript share one property, so at most one of the two is pressed.
    c.SupscriptFont->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    c.SubscriptFont->setChecked(format.verticalAlignment() == QTextCharFormat::AlignSubScript);
    // Size and name come through CharacterFormatReading, given the editor, rather than from the
    // format alone.
    const CharacterFormatReading reading(editor_);
    c.FontSize->setText(QString::number(reading.fontSize(format)));
    selectFontName(*c.ComboBox_ListFonts, reading.fontName(format));
}

void FormatToolBarSync::showParagraphFormat() {
    const ParagraphAttributes paragraph(editor_);
    const int numbering = paragraph.numbering();
    const FormatControls& c = controls_;
    // A numbering other than bullets or Arabic numbers leaves both buttons up; an unmatched
    // alignment likewise leaves all four up.
    c.Bullets->setChecked(numbering == ParagraphAttributes::Bullet);
    c.ArabicNumbers->setChecked(numbering == ParagraphAttributes::ArabicNumbers);
    const int alignment = paragraph.alignment();
    c.LeftAlignment->setChecked(alignment == ParagraphAttributes::AlignLeft);
    c.RightAlignment->setChecked(alignment == ParagraphAttributes::AlignRight);
    c.CenterAlignment->setChecked(alignment == ParagraphAttributes::AlignCenter);
    c.JustifyAlignment->setChecked(alignment == ParagraphAttributes::AlignJustify);
}

}  // namespace scrivora
