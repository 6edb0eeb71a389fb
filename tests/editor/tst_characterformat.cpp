/*
 * Drives the character formatting commands through FormattingHarness, whose editor holds "Alpha
 * beta\nGamma\nDelta" in 10-point Tahoma, and checks two things: the character formats the text
 * ends up with, and what the tool bar controls show. Most tests are data-driven, with QTest rows
 * fetched by column name. kStyleButtons ties each style button to its click handler and to a
 * predicate that reads the style from a format. Dialog answers are scripted on the harness before
 * a command runs, and the dialog transcript is checked afterwards. In the text, positions 0–4 are
 * "Alpha", 7 is the 'e' of "beta" and 11–15 are "Gamma".
 */
#include "editor/FontList.h"
#include "editor/FontSizeUpDown.h"
#include "formatting_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextCursor>
#include <QToolButton>

#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

using Handler = void (CharacterFormatCommands::*)();
using StyleOf = bool (*)(const QTextCharFormat&);

// One style under test: a pointer to the FormatControls member holding its button, the command
// that handles a click on it, and a predicate telling whether a format carries the style.
struct StyleButton {
    QToolButton* FormatControls::*button;
    Handler handler;
    StyleOf style;
};

// The order matters. styleButtons_data numbers the rows by index with names in this order, and
// styleButtons uses entries 0 and 1 as the "other" style. The bold predicate counts DemiBold and
// anything heavier as bold.
const StyleButton kStyleButtons[] = {
    {&FormatControls::BoldFont, &CharacterFormatCommands::BoldFontClick,
     [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }},
    {&FormatControls::ItalicFont, &CharacterFormatCommands::ItalicFontClick,
     [](const QTextCharFormat& f) { return f.fontItalic(); }},
    {&FormatControls::UnderlineFont, &CharacterFormatCommands::UnderlineFontClick,
     [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    {&FormatControls::StrikeoutFont, &CharacterFormatCommands::StrikeoutFontClick,
     [](const QTextCharFormat& f) { return f.fontStrikeOut(); }},
};

// Selection acts on "Alpha"; Caret collapses to position 0 with nothing selected; ReadOnly selects
// "Alpha" in an editor that cannot be edited.
enum class Target { Selection, Caret, ReadOnly };

}  // namespace

// Registers Target with the meta-type system so QTest::addColumn<Target> and QFETCH can carry it.
Q_DECLARE_METATYPE(Target)

class TestCharacterFormat : public QObject {
    Q_OBJECT

private slots:
    void styleButtons_data();
    void styleButtons();
    void styleWithoutSelectionLeavesTextAndFollowsCaret();
    void sizeSpinner_data();
    void sizeSpinner();
    void verticalPosition_data();
    void verticalPosition();
    void fontList_data();
    void fontList();
    void fontListNamesEachFamilyOnce_data();
    void fontListNamesEachFamilyOnce();
    void colors_data();
    void colors();
    void fontDialog();
    void fontDialogLeavesTheColourAlone_data();
    void fontDialogLeavesTheColourAlone();
    void fontDialogCancelled();
    void synchronisation();
    void readOnlyKeepsToolBars();
};

// Builds 4 buttons × 3 targets = 12 rows, such as "bold selection" or "strike-out read-only".
void TestCharacterFormat::styleButtons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<Target>("target");
    const char* names[] = {"bold", "italic", "underline", "strike-out"};
    for (int i = 0; i < 4; ++i) {
        QTest::addRow("%s selection", names[i]) << i << Target::Selection;
        QTest::addRow("%s caret", names[i]) << i << Target::Caret;
        QTest::addRow("%s read-only", names[i]) << i << Target::ReadOnly;
    }
}

// On and off again: the selection takes the style and loses it, the other styles stay; with nothing
// selected only the next typed text takes it; read-only changes only the button.
void TestCharacterFormat::styleButtons() {
    QFETCH(int, button);
    QFETCH(Target, target);
    FormattingHarness h;
    const StyleButton& style = kStyleButtons[button];
    // Reads the button through the member pointer from this harness's own controls.
    QToolButton* pressed = h.controls.*style.button;
    h.select(0, 5);
    // Another style already on the text, which stays: italic, or bold for the italic button.
    QTextCharFormat other;
    // The other style is never the one under test, so seeing it survive shows the command merges
    // its style instead of replacing the whole format.
    if (button == 1)
        other.setFontWeight(QFont::Bold);
    else
        other.setFontItalic(true);
    const StyleOf otherStyle = kStyleButtons[button == 1 ? 0 : 1].style;
    h.editor.mergeCurrentCharFormat(other);
    // For Caret this moves the caret to position 0, just before 'A'.
    h.select(0, target == Target::Caret ? 0 : 5);
    if (target == Target::ReadOnly) h.editor.setEditable(false);

    h.click(pressed, style.handler);
    QVERIFY(pressed->isChecked());
    // Position 2 is the 'p' of "Alpha". Only a real selection puts the style on existing text,
    // while the button shows pressed for all three targets.
    QCOMPARE(style.style(h.formatAt(2)), target == Target::Selection);
    QVERIFY(otherStyle(h.formatAt(2)));
    // Position 7, the 'e' of "beta", lies outside every selection and never takes the style.
    QCOMPARE(style.style(h.formatAt(7)), false);
    if (target == Target::Caret) {
        // "new" typed at 0 gives "newAlpha…": position 0 ('n') must carry the style and position 4
        // (the 'l' of "Alpha") must not.
        h.editor.textCursor().insertText(QStringLiteral("new"));
        QVERIFY(style.style(h.formatAt(0)));
        QVERIFY(!style.style(h.formatAt(4)));
        return;
    }
    // A second click switches the style off again and must still keep the other style.
    h.click(pressed, style.handler);
    QVERIFY(!pressed->isChecked());
    QVERIFY(!style.style(h.formatAt(2)));
    QVERIFY(otherStyle(h.formatAt(2)));
}

// With only a caret, bold changes nothing in the record, but the button stays pressed until a sync
// at a caret in plain text (position 4) resets it from the text.
void TestCharacterFormat::styleWithoutSelectionLeavesTextAndFollowsCaret() {
    FormattingHarness h;
    const QByteArray before = h.editor.recordBytes();
    h.select(3, 3);
    h.click(h.controls.BoldFont, &CharacterFormatCommands::BoldFontClick);
    QCOMPARE(h.editor.recordBytes(), before);
    QVERIFY(h.controls.BoldFont->isChecked());
    h.select(4, 4);
    h.sync();
    QVERIFY(!h.controls.BoldFont->isChecked());
}

// Sizes start at 10. +2 gives 12 and −3 gives 7. With no selection only the spinner moves, so the
// text keeps 10. Forty-five steps up stop at 50. Twelve steps down show 0 while the text keeps 1,
// the size set by the step before.
void TestCharacterFormat::sizeSpinner_data() {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("sizeShown");
    QTest::addColumn<int>("textSize");
    QTest::newRow("up with a selection") << true << 2 << 12 << 12;
    QTest::newRow("down with a selection") << true << -3 << 7 << 7;
    QTest::newRow("up with nothing selected") << false << 2 << 12 << 10;
    QTest::newRow("never above 50") << true << 45 << 50 << 50;
    QTest::newRow("0 is shown, not set") << true << -12 << 0 << 1;
}

void TestCharacterFormat::sizeSpinner() {
    QFETCH(bool, selected);
    QFETCH(int, steps);
    QFETCH(int, sizeShown);
    QFETCH(int, textSize);
    FormattingHarness h;
    h.select(0, selected ? 5 : 0);
    h.sync();
    QCOMPARE(h.controls.FontSize->text(), QStringLiteral("10"));
    // The harness does not wire the spinner, so this connection runs the size command each time
    // the spinner emits clicked.
    QObject::connect(h.controls.UpDownFontSize, &FontSizeUpDown::clicked,
                     [&h] { h.characters().UpDownFontSizeClick(); });
    for (int i = 0; i < std::abs(steps); ++i) h.controls.UpDownFontSize->stepBy(steps > 0 ? 1 : -1);
    QCOMPARE(h.controls.FontSize->text(), QString::number(sizeShown));
    const QTextCharFormat format = h.formatAt(2);
    // No point-size property means the text still has the default font's 10 points.
    QCOMPARE(format.hasProperty(QTextFormat::FontPointSize) ? qRound(format.fontPointSize()) : 10, textSize);
    // Position 7 sits outside every selection, so it must never get a size of its own.
    QVERIFY(!h.formatAt(7).hasProperty(QTextFormat::FontPointSize));
}

// Pressing the button for the position the text already has returns it to normal; the other button
// sets that button's own position. Enum values travel as ints.
void TestCharacterFormat::verticalPosition_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("subscriptButton");
    QTest::addColumn<int>("after");
    const int normal = QTextCharFormat::AlignNormal;
    const int sub = QTextCharFormat::AlignSubScript;
    const int super = QTextCharFormat::AlignSuperScript;
    QTest::newRow("subscript on subscript") << sub << true << normal;
    QTest::newRow("subscript on superscript") << super << true << sub;
    QTest::newRow("subscript on normal") << normal << true << sub;
    QTest::newRow("superscript on superscript") << super << false << normal;
    QTest::newRow("superscript on subscript") << sub << false << super;
}

// The buttons follow the text's position, whatever their own pressed look.
void TestCharacterFormat::verticalPosition() {
    QFETCH(int, before);
    QFETCH(bool, subscriptButton);
    QFETCH(int, after);
    FormattingHarness h;
    h.select(0, 5);
    QTextCharFormat position;
    position.setVerticalAlignment(QTextCharFormat::VerticalAlignment(before));
    h.editor.mergeCurrentCharFormat(position);
    // Syncing first makes the buttons show the starting position before the click.
    h.sync();
    if (subscriptButton)
        h.click(h.controls.SubscriptFont, &CharacterFormatCommands::SubscriptFontClick);
    else
        h.click(h.controls.SupscriptFont, &CharacterFormatCommands::SupscriptFontClick);
    QCOMPARE(int(h.formatAt(2).verticalAlignment()), after);
    // After the click, a sync must press only the button that matches the new position.
    h.sync();
    QCOMPARE(h.controls.SubscriptFont->isChecked(), after == QTextCharFormat::AlignSubScript);
    QCOMPARE(h.controls.SupscriptFont->isChecked(), after == QTextCharFormat::AlignSuperScript);
}

// "dejavu SANS" should find the "DejaVu Sans" entry despite the case. A name with no entry is
// shown as the placeholder text.
void TestCharacterFormat::fontList_data() {
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("installed") << "Times New Roman"
                               << "Times New Roman";
    QTest::newRow("other case") << "dejavu SANS"
                                << "DejaVu Sans";
    QTest::newRow("not installed") << "No Such Font 7"
                                   << "No Such Font 7";
}

// Picking an entry sets the selection's font; the list shows the caret's font, one that is not
// installed by its name alone, with no entry chosen.
void TestCharacterFormat::fontList() {
    QFETCH(QString, fontName);
    QFETCH(QString, shown);
    FormattingHarness h;
    h.select(0, 5);
    h.characters().ComboBox_ListFontsClick(fontName);
    // The text takes the name exactly as passed, not the list entry's spelling.
    QCOMPARE(h.formatAt(2).fontFamilies().toStringList(), QStringList{fontName});
    h.select(7, 7);
    h.sync();
    // Position 7 never got the font, so the list shows the default Tahoma.
    QCOMPARE(h.controls.ComboBox_ListFonts->currentText(), QStringLiteral("Tahoma"));
    h.select(2, 2);
    h.sync();
    const QComboBox& list = *h.controls.ComboBox_ListFonts;
    // MatchFixedString compares without regard to case, so a differently cased name still counts
    // as listed.
    const bool listed = list.findText(fontName, Qt::MatchFixedString) >= 0;
    // An unlisted font must leave the combo box with no current entry (index −1).
    QCOMPARE(list.currentIndex() >= 0, listed);
    QCOMPARE(listed ? list.currentText() : list.placeholderText(), shown);
}

// fontListNames drops a trailing " [foundry]" from each family, keeps one name per family and
// sorts without regard to case. A `longest` of −1 leaves names whole.
void TestCharacterFormat::fontListNamesEachFamilyOnce_data() {
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<int>("longest");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two foundries of one family")
        << QStringList{"Nimbus Sans [urw]", "C059 [UKWN]", "Nimbus Sans [UKWN]", "C059 [urw]"} << -1
        << QStringList{"C059", "Nimbus Sans"};
    QTest::newRow("one foundry beside the bare name")
        << QStringList{"DejaVu Sans", "DejaVu Sans [PfEd]"} << -1 << QStringList{"DejaVu Sans"};
    QTest::newRow("brackets inside a name stay")
        << QStringList{"Font [x] Mono"} << -1 << QStringList{"Font [x] Mono"};
    QTest::newRow("sorted without regard to case")
        << QStringList{"b", "c [f]", "A"} << -1 << QStringList{"A", "b", "c"};
    // The settings dialog stores the name it lists: a name cut short would name no installed font.
    QTest::newRow("a long name stays whole") << QStringList{"Noto Sans Inscriptional Parthian [GOOG]"} << -1
                                             << QStringList{"Noto Sans Inscriptional Parthian"};
    // "Noto Sans Inscriptional Parthian" has 32 characters; a limit of 31 drops the final 'n'.
    QTest::newRow("the main window's list cuts it") << QStringList{"Noto Sans Inscriptional Parthian [GOOG]"}
                                                    << 31 << QStringList{"Noto Sans Inscriptional Parthia"};
}

void TestCharacterFormat::fontListNamesEachFamilyOnce() {
    QFETCH(QStringList, families);
    QFETCH(int, longest);
    QFETCH(QStringList, names);
    QCOMPARE(fontListNames(families, longest), names);
}

// The read-only row marks itself confirmed but scripts no dialog at all.
void TestCharacterFormat::colors_data() {
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("text colour") << false << true << false;
    QTest::newRow("background colour") << true << true << false;
    QTest::newRow("text colour cancelled") << false << false << false;
    QTest::newRow("background cancelled") << true << false << false;
    QTest::newRow("read-only") << false << true << true;
}

void TestCharacterFormat::colors() {
    QFETCH(bool, background);
    QFETCH(bool, confirmed);
    QFETCH(bool, readOnly);
    FormattingHarness h;
    h.select(0, 5);
    h.editor.setEditable(!readOnly);
    if (readOnly) {
        // No dialog is shown at all.
    } else if (confirmed) {
        h.dialogs.pickColor(Qt::red);
    } else {
        h.dialogs.cancel();
    }
    // The record is kept before the click so that cancelled and read-only cases can be shown to
    // leave it untouched byte for byte.
    const QByteArray before = h.editor.recordBytes();
    if (background)
        h.click(h.controls.BackgroundColorFontSelect,
                &CharacterFormatCommands::BackgroundColorFontSelectClick);
    else
        h.click(h.controls.FontColorSelect, &CharacterFormatCommands::FontColorSelectClick);
    // Every scripted answer must have been used. In the read-only case none is scripted, so
    // showing any dialog would fail here.
    QVERIFY2(h.dialogs.scriptFinished(), qPrintable(h.dialogs.scriptErrors().join(u'\n')));
    QCOMPARE(h.dialogs.transcript(), readOnly ? QStringList() : QStringList{QStringLiteral("color")});
    if (!confirmed || readOnly) {
        QCOMPARE(h.editor.recordBytes(), before);
        return;
    }
    const QTextCharFormat format = h.formatAt(2);
    QCOMPARE((background ? format.background() : format.foreground()).color(), QColor(Qt::red));
    // Only the chosen brush is set; the other one keeps no brush at all.
    QCOMPARE((background ? format.foreground() : format.background()).style(), Qt::NoBrush);
    QCOMPARE(h.formatAt(7).foreground().style(), Qt::NoBrush);
}

// The dialog opens on the target's font and sets name, size, colour and styles, leaving the position
// and the background as they were.
void TestCharacterFormat::fontDialog() {
    FormattingHarness h;
    h.select(0, 5);
    QTextCharFormat start;
    start.setFontWeight(QFont::Bold);
    start.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    start.setBackground(Qt::yellow);
    h.editor.mergeCurrentCharFormat(start);
    // The chosen font differs from the start in family, size, bold, italic and underline, so each
    // property of the result shows where it came from.
    QFont chosen(QStringLiteral("Times New Roman"), 14);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    h.dialogs.pickFont({chosen, Qt::blue});
    h.characters().mnu_FontClick();
    QCOMPARE(h.dialogs.fontRequests().size(), 1);
    const FontChoice shown = h.dialogs.fontRequests().first();
    // The request must describe the selection's own font, Tahoma 10 with bold, not the font that
    // will be picked.
    QCOMPARE(shown.font.family(), QStringLiteral("Tahoma"));
    QCOMPARE(shown.font.pointSize(), 10);
    QVERIFY(shown.font.bold());
    const QTextCharFormat format = h.formatAt(2);
    QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    QCOMPARE(format.fontPointSize(), 14.0);
    QCOMPARE(format.foreground().color(), QColor(Qt::blue));
    // The picked font is not bold, so the bold already on the text must be cleared.
    QVERIFY(format.fontWeight() < QFont::DemiBold);
    QVERIFY(format.fontItalic());
    QVERIFY(format.fontUnderline());
    QVERIFY(!format.fontStrikeOut());
    QCOMPARE(format.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(format.background().color(), QColor(Qt::yellow));
}

void TestCharacterFormat::fontDialogLeavesTheColourAlone_data() {
    QTest::addColumn<QColor>("themeText");
    QTest::addColumn<QColor>("ownColour");
    QTest::newRow("light theme") << QColor(Qt::black) << QColor();
    QTest::newRow("dark theme") << QColor(0xee, 0xee, 0xee) << QColor();
    QTest::newRow("own colour") << QColor(0xee, 0xee, 0xee) << QColor(Qt::red);
}

// Qt's font dialog has no colour and hands back the one it was opened with: the text keeps having
// none of its own, or its own.
void TestCharacterFormat::fontDialogLeavesTheColourAlone() {
    QFETCH(QColor, themeText);
    QFETCH(QColor, ownColour);
    FormattingHarness h;
    // The palette's Text colour stands in for the theme the editor shows text in.
    QPalette palette = h.editor.palette();
    palette.setColor(QPalette::Text, themeText);
    h.editor.setPalette(palette);
    h.select(0, 5);
    if (ownColour.isValid()) {
        QTextCharFormat colour;
        colour.setForeground(ownColour);
        h.editor.mergeCurrentCharFormat(colour);
    }
    // An invalid colour is how the scripted answer returns no colour of its own.
    h.dialogs.pickFont({QFont(QStringLiteral("Arial"), 12), QColor()});
    h.characters().mnu_FontClick();
    // The dialog opens with the text's own colour when it has one, and otherwise with the
    // palette's text colour.
    QCOMPARE(h.dialogs.fontRequests().first().color, ownColour.isValid() ? ownColour : themeText);
    const QTextCharFormat format = h.formatAt(2);
    QCOMPARE(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    // Without an own colour the text must not gain a foreground at all, so the theme colour is not
    // stored into the record.
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), ownColour.isValid());
    if (ownColour.isValid()) QCOMPARE(format.foreground().color(), ownColour);
}

void TestCharacterFormat::fontDialogCancelled() {
    FormattingHarness h;
    h.select(0, 5);
    const QByteArray before = h.editor.recordBytes();
    // Only one cancel is scripted. The read-only click below must show no dialog, which keeps the
    // transcript at a single entry.
    h.dialogs.cancel();
    h.characters().mnu_FontClick();
    QCOMPARE(h.editor.recordBytes(), before);
    h.editor.setEditable(false);
    h.characters().mnu_FontClick();
    QCOMPARE(h.dialogs.transcript().size(), 1);
}

// Every control shows the caret's text: styles, position, size, font, list and alignment.
void TestCharacterFormat::synchronisation() {
    FormattingHarness h;
    // Positions 11–16 cover "Gamma". That paragraph gets bold, strike-out, subscript, 17 points,
    // lower-case "arial", centring and a bullet list.
    h.select(11, 16);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontStrikeOut(true);
    format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    format.setFontPointSize(17);
    format.setFontFamilies(QStringList{QStringLiteral("arial")});
    h.editor.mergeCurrentCharFormat(format);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    h.editor.textCursor().mergeBlockFormat(centred);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    h.editor.textCursor().createList(bullets);
    // The controls are checked without a sync call, so the test expects them to follow the caret
    // move by itself.
    h.select(13, 13);
    const FormatControls& c = h.controls;
    QVERIFY(c.BoldFont->isChecked() && c.StrikeoutFont->isChecked() && c.SubscriptFont->isChecked());
    QVERIFY(!c.ItalicFont->isChecked() && !c.UnderlineFont->isChecked() && !c.SupscriptFont->isChecked());
    QCOMPARE(c.FontSize->text(), QStringLiteral("17"));
    // The list shows its own entry's spelling, "Arial", even though the text stores "arial".
    QCOMPARE(c.ComboBox_ListFonts->currentText(), QStringLiteral("Arial"));
    QVERIFY(c.CenterAlignment->isChecked() && !c.LeftAlignment->isChecked());
    QVERIFY(c.Bullets->isChecked() && !c.ArabicNumbers->isChecked());
    // Position 2 lies in the unformatted first paragraph, so every control must fall back to the
    // defaults.
    h.select(2, 2);
    QVERIFY(!c.BoldFont->isChecked() && !c.SubscriptFont->isChecked() && !c.Bullets->isChecked());
    QCOMPARE(c.FontSize->text(), QStringLiteral("10"));
    QCOMPARE(c.ComboBox_ListFonts->currentText(), QStringLiteral("Tahoma"));
    QVERIFY(c.LeftAlignment->isChecked() && !c.CenterAlignment->isChecked());
}

// Once the editor is read-only, a sync leaves the controls as they were. The caret at 2 sits in
// bold text, yet the button keeps the unpressed look it got at position 7.
void TestCharacterFormat::readOnlyKeepsToolBars() {
    FormattingHarness h;
    h.select(0, 5);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    h.editor.mergeCurrentCharFormat(bold);
    h.select(7, 7);
    h.sync();
    h.editor.setEditable(false);
    h.select(2, 2);
    h.sync();
    QVERIFY(!h.controls.BoldFont->isChecked());
}

QTEST_MAIN(TestCharacterFormat)
#include "tst_characterformat.moc"
