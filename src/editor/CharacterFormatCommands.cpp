#include "editor/CharacterFormatCommands.h"

#include "dialogs/UserDialogs.h"
#include "editor/CharacterFormatReading.h"
#include "editor/FontSizeUpDown.h"
#include "editor/FormatControls.h"
#include "editor/RecordEditor.h"

#include <QToolButton>

namespace scrivora {

CharacterFormatCommands::CharacterFormatCommands(RecordEditor& editor, const FormatControls& controls,
                                                 UserDialogs& dialogs)
    : editor_(editor), controls_(controls), dialogs_(dialogs) {}

QTextCharFormat CharacterFormatCommands::FormatTarget() const {
    return editor_.currentCharFormat();
}

// With a selection the change goes to the selected characters; without one, to the format the
// caret's next characters take.
void CharacterFormatCommands::changeTarget(const QTextCharFormat& change) {
    if (editor_.isEditable()) editor_.mergeCurrentCharFormat(change);
}

void CharacterFormatCommands::ComboBox_ListFontsClick(const QString& fontName) {
    QTextCharFormat change;
    change.setFontFamilies(QStringList{fontName});
    changeTarget(change);
}

// A size of 0 points would show nothing: the spinner may show it, the text does not take it.
void CharacterFormatCommands::UpDownFontSizeClick() {
    const int size = controls_.UpDownFontSize->position();
    if (!editor_.textCursor().hasSelection() || size <= 0) return;
    QTextCharFormat change;
    change.setFontPointSize(size);
    changeTarget(change);
}

void CharacterFormatCommands::BoldFontClick() {
    QTextCharFormat change;
    change.setFontWeight(controls_.BoldFont->isChecked() ? QFont::Bold : QFont::Normal);
    changeTarget(change);
}

void CharacterFormatCommands::ItalicFontClick() {
    QTextCharFormat change;
    change.setFontItalic(controls_.ItalicFont->isChecked());
    changeTarget(change);
}

void CharacterFormatCommands::UnderlineFontClick() {
    QTextCharFormat change;
    change.setFontUnderline(controls_.UnderlineFont->isChecked());
    changeTarget(change);
}

void CharacterFormatCommands::StrikeoutFontClick() {
    QTextCharFormat change;
    change.setFontStrikeOut(controls_.StrikeoutFont->isChecked());
    changeTarget(change);
}

void CharacterFormatCommands::SupscriptFontClick() {
    toggleVerticalPosition(QTextCharFormat::AlignSuperScript);
}

void CharacterFormatCommands::SubscriptFontClick() {
    toggleVerticalPosition(QTextCharFormat::AlignSubScript);
}

void CharacterFormatCommands::toggleVerticalPosition(QTextCharFormat::VerticalAlignment position) {
    QTextCharFormat change;
    change.setVerticalAlignment(FormatTarget().verticalAlignment() == position ? QTextCharFormat::AlignNormal
                                                                               : position);
    changeTarget(change);
}

template <typename Apply>
void CharacterFormatCommands::changeColor(Apply apply) {
    if (!editor_.isEditable()) return;
    const std::optional<QColor> color = dialogs_.chooseColor();
    if (!color) return;
    QTextCharFormat change;
    apply(change, *color);
    changeTarget(change);
}

void CharacterFormatCommands::FontColorSelectClick() {
    changeColor([](QTextCharFormat& change, const QColor& color) { change.setForeground(color); });
}

void CharacterFormatCommands::BackgroundColorFontSelectClick() {
    changeColor([](QTextCharFormat& change, const QColor& color) { change.setBackground(color); });
}

// The colour goes into the dialog as the text shows it, the theme's where the text has none of its
// own; only a colour chosen in the dialog is set, or that theme colour would stay fixed on the text
// (Qt's font dialog offers none and hands the colour back as it came).
void CharacterFormatCommands::mnu_FontClick() {
    if (!editor_.isEditable()) return;
    const CharacterFormatReading reading(editor_);
    const QTextCharFormat target = FormatTarget();
    const QColor shownColor = reading.textColor(target);
    QFont font(reading.fontName(target));
    font.setPointSize(reading.fontSize(target));
    font.setBold(target.fontWeight() >= QFont::DemiBold);
    font.setItalic(target.fontItalic());
    font.setUnderline(target.fontUnderline());
    font.setStrikeOut(target.fontStrikeOut());
    const std::optional<FontChoice> choice = dialogs_.chooseFont({font, shownColor});
    if (!choice) return;
    QTextCharFormat change;
    change.setFontFamilies(QStringList{choice->font.family()});
    if (choice->font.pointSize() > 0) change.setFontPointSize(choice->font.pointSize());
    if (choice->color != shownColor) change.setForeground(choice->color);
    change.setFontWeight(choice->font.bold() ? QFont::Bold : QFont::Normal);
    change.setFontItalic(choice->font.italic());
    change.setFontUnderline(choice->font.underline());
    change.setFontStrikeOut(choice->font.strikeOut());
    changeTarget(change);
}

}  // namespace scrivora
