/*
 * Builds the character and paragraph tool bars into one set of controls, next to an editable text
 * editor with a known font list and text. Tests select a range, by offsets or by a piece of text,
 * and then call the same handler that a tool button would, after toggling a checkable button as a
 * click would. Every caret or selection change calls sync, as in the main window.
 * formatWithEveryCommand replaces the text with one line per command and applies each character
 * and paragraph command to the word or line named after it, answering dialogs through h.dialogs.
 */
#include "formatting_fixture.h"

#include "app/FormatToolBarLayout.h"

#include "editor/FontSizeUpDown.h"
#include "editor/ParagraphAttributes.h"
#include "editor/TParagraphSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

namespace scrivora::testing {

FormattingHarness::FormattingHarness() {
    buildCharacterToolBar(characterBar, controls);
    buildParagraphButtons(paragraphBar, controls);
    // The list includes Times New Roman, which formatWords chooses for "Serif".
    controls.ComboBox_ListFonts->addItems({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                                           QStringLiteral("Tahoma"), QStringLiteral("Times New Roman")});
    editor.setFont(QFont(QStringLiteral("Tahoma"), 10));
    editor.setPlainText(QStringLiteral("Alpha beta\nGamma\nDelta"));
    editor.setEditable(true);
    // As in the main window, the tool bars follow every caret move.
    QObject::connect(&editor, &QTextEdit::cursorPositionChanged, [this] { sync(); });
    QObject::connect(&editor, &QTextEdit::selectionChanged, [this] { sync(); });
}

// The anchor goes to from and the caret to to, so to < from gives a backward selection.
void FormattingHarness::select(int from, int to) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// The button is toggled first, so the handler sees the new checked state, as after a real click;
// buttons that are not checkable, such as the colour pickers, are not toggled.
void FormattingHarness::click(QToolButton* button, void (CharacterFormatCommands::*handler)()) {
    if (button->isCheckable()) button->toggle();
    (characters().*handler)();
}

// QTextCursor::charFormat gives the format of the character before the cursor, hence position + 1:
// formatAt(0) reads the first character.
QTextCharFormat FormattingHarness::formatAt(int position) const {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Selects the first, case-sensitive occurrence; with the constructor's text, "beta" selects 6 to
// 10.
void FormattingHarness::selectText(const QString& text) {
    const int from = int(editor.toPlainText().indexOf(text));
    select(from, from + int(text.size()));
}

void FormattingHarness::clickParagraphButton(QToolButton* button, void (ParagraphCommands::*handler)()) {
    if (button->isCheckable()) button->toggle();
    (paragraphs().*handler)();
}

// Each word is arranged so that its first occurrence is the one meant: "red" on the first line
// comes before "Centred", and "Roman item" with a capital R occurs only on its own line.
QStringList everyCommandLines() {
    return {
        QStringLiteral("Plain bold italic underline strikeout subscript superscript red yellow Serif sized"),
        QStringLiteral("Centred paragraph"),
        QStringLiteral("Right paragraph"),
        QStringLiteral("Justified paragraph"),
        QStringLiteral("Indented paragraph"),
        QStringLiteral("Bullet item"),
        QStringLiteral("Separator one"),
        QStringLiteral("Arabic item"),
        QStringLiteral("Separator two"),
        QStringLiteral("Letter item"),
        QStringLiteral("Capital item"),
        QStringLiteral("Roman item"),
        QStringLiteral("Capital roman item")};
}

namespace {

using Character = void (CharacterFormatCommands::*)();

void formatWords(FormattingHarness& h) {
    const FormatControls& c = h.controls;
    // Each word on the first line is paired with its button and the handler that the button calls.
    const std::pair<const char*, std::pair<QToolButton*, Character>> words[] = {
        {"bold", {c.BoldFont, &CharacterFormatCommands::BoldFontClick}},
        {"italic", {c.ItalicFont, &CharacterFormatCommands::ItalicFontClick}},
        {"underline", {c.UnderlineFont, &CharacterFormatCommands::UnderlineFontClick}},
        {"strikeout", {c.StrikeoutFont, &CharacterFormatCommands::StrikeoutFontClick}},
        {"subscript", {c.SubscriptFont, &CharacterFormatCommands::SubscriptFontClick}},
        {"superscript", {c.SupscriptFont, &CharacterFormatCommands::SupscriptFontClick}},
    };
    for (const auto& [word, command] : words) {
        h.selectText(QLatin1String(word));
        h.click(command.first, command.second);
    }
    h.selectText(QStringLiteral("red"));
    // The colour is given to h.dialogs before the click whose handler asks for one.
    h.dialogs.pickColor(QColor(0xcc, 0, 0));
    h.click(c.FontColorSelect, &CharacterFormatCommands::FontColorSelectClick);
    h.selectText(QStringLiteral("yellow"));
    h.dialogs.pickColor(QColor(0xff, 0xff, 0));
    h.click(c.BackgroundColorFontSelect, &CharacterFormatCommands::BackgroundColorFontSelectClick);
    h.selectText(QStringLiteral("Serif"));
    h.characters().ComboBox_ListFontsClick(QStringLiteral("Times New Roman"));
    h.selectText(QStringLiteral("sized"));
    // Eight steps up on the size spin box, then the handler applies the box's value to "sized".
    for (int i = 0; i < 8; ++i) h.controls.UpDownFontSize->stepBy(1);
    h.characters().UpDownFontSizeClick();
}

// Each list kind from the paragraph dialog, as a user would check its box.
void listFromDialog(FormattingHarness& h, const QString& line, QCheckBox* TParagraphSettings::*box) {
    h.selectText(line);
    h.dialogs.onDialog = [box](QDialog& dialog) {
        auto& settings = static_cast<TParagraphSettings&>(dialog);
        (settings.*box)->setChecked(true);
        settings.Button_OK_ParagraphSettings->click();
    };
    h.paragraphs().mnu_ParagraphSettingsClick(nullptr);
}

void formatParagraphs(FormattingHarness& h) {
    const FormatControls& c = h.controls;
    const std::pair<const char*, QToolButton*> aligned[] = {
        {"Centred", c.CenterAlignment}, {"Right", c.RightAlignment}, {"Justified", c.JustifyAlignment}};
    // Each alignment button is toggled on, then passed to the shared handler, which is told the
    // button.
    for (const auto& [line, button] : aligned) {
        h.selectText(QLatin1String(line));
        button->toggle();
        h.paragraphs().AlignmentButtonClick(*button);
    }
    h.selectText(QStringLiteral("Indented"));
    // The indents, spacings and the spacing kind at index 1 are set in the dialog and confirmed
    // with OK.
    h.dialogs.onDialog = [](QDialog& dialog) {
        auto& settings = static_cast<TParagraphSettings&>(dialog);
        settings.Spin_Left->setValue(36);
        settings.Spin_First->setValue(18);
        settings.Spin_Right->setValue(24);
        settings.Spin_SpcBef->setValue(6);
        settings.Spin_SpcAft->setValue(12);
        settings.Combo_Spc->setCurrentIndex(1);
        settings.Button_OK_ParagraphSettings->click();
    };
    h.paragraphs().mnu_ParagraphSettingsClick(nullptr);
    h.selectText(QStringLiteral("Bullet item"));
    // Bullets and Arabic numbers come from the tool bar; the letter and Roman kinds come from the
    // dialog.
    h.clickParagraphButton(c.Bullets, &ParagraphCommands::BulletsClick);
    h.selectText(QStringLiteral("Arabic item"));
    h.clickParagraphButton(c.ArabicNumbers, &ParagraphCommands::ArabicNumbersClick);
    listFromDialog(h, QStringLiteral("Letter item"), &TParagraphSettings::CB_LowCaseLetters);
    listFromDialog(h, QStringLiteral("Capital item"), &TParagraphSettings::CB_UpperCaseLetters);
    listFromDialog(h, QStringLiteral("Roman item"), &TParagraphSettings::CB_LowCaseRoman);
    listFromDialog(h, QStringLiteral("Capital roman item"), &TParagraphSettings::CB_UpperCaseRoman);
}

}  // namespace

void formatWithEveryCommand(FormattingHarness& h) {
    // Replacing the text first drops any earlier formatting; words are formatted before
    // paragraphs.
    h.editor.setPlainText(everyCommandLines().join(u'\n'));
    formatWords(h);
    formatParagraphs(h);
}

}  // namespace scrivora::testing
