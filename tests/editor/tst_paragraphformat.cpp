/*
 * Tests paragraph formatting through ParagraphAttributes, the toolbar alignment and list buttons
 * handled by ParagraphCommands, and the TParagraphSettings dialog. Each test builds a fresh
 * FormattingHarness over its sample text. It selects a position or range, runs a setter, button
 * handler or dialog, and reads the result back through paragraphAt, which moves the selection to
 * that position. Dialogs opened from the menu handler are driven by a callback stored in
 * h.dialogs.onDialog, and h.dialogs.transcript records which dialogs opened. List labels are
 * checked both in the editor and in a record reopened from its saved bytes, and list indents are
 * also checked on a printed PDF.
 */
#include "editor/ParagraphAttributes.h"
#include "editor/TParagraphSettings.h"
#include "editor/rtf/RtfListSpec.h"
#include "editor/rtf/RtfNumbering.h"
#include "formatting_fixture.h"
#include "print/RecordPrinting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

using P = ParagraphAttributes;

// The attributes of the paragraph holding `position`.
struct Paragraph {
    // Filled in the order paragraphAt reads them; offset holds leftIndent. The defaulted ==
    // compares all ten fields, so one QCOMPARE checks a whole paragraph.
    int alignment, numbering, start, style, firstIndent, offset, right, before, after, spacing;
    bool operator==(const Paragraph&) const = default;
};

// Collapsing the selection to one position makes ParagraphAttributes read only the paragraph that
// holds it.
Paragraph paragraphAt(FormattingHarness& h, int position) {
    h.select(position, position);
    const P p(h.editor);
    return {p.alignment(),  p.numbering(),   p.numberingStart(), p.numberingStyle(), p.firstIndent(),
            p.leftIndent(), p.rightIndent(), p.spaceBefore(),    p.spaceAfter(),     p.lineSpacingRule()};
}

// Clicks a paragraph tool button as a user would: it changes its pressed look first.
void clickButton(FormattingHarness& h, QToolButton* button, void (ParagraphCommands::*handler)()) {
    // The button is toggled before its handler runs, as a real click would do, so the handler sees
    // the checked state the user just set.
    button->toggle();
    (h.paragraphs().*handler)();
}

}  // namespace

class TestParagraphFormat : public QObject {
    Q_OBJECT

private slots:
    void attributesWriteEveryParagraph_data();
    void attributesWriteEveryParagraph();
    void numberingRulesForOffset();
    void alignmentButtons();
    void numbersButton();
    void bulletsReleaseNumbers();
    void listButtonsChangeOnlyTheSelectedParagraphs_data();
    void listButtonsChangeOnlyTheSelectedParagraphs();
    void listIndentsShowOnScreenAndOnPaper();
    void readOnlyChangesNothing();
    void dialogShowsParagraph();
    void dialogListBoxesExclusive();
    void dialogSpinRules_data();
    void dialogSpinRules();
    void dialogOkOnHangingParagraph();
    void dialogOkOnBulletedParagraph();
    void dialogKeepAlignment();
    void dialogCancelChangesNothing_data();
    void dialogCancelChangesNothing();
};

// The attribute column indexes the setters and getters arrays in the test: 0 alignment, 1 first
// indent, 2 left indent (offset), 3 right indent, 4 space before, 5 space after, 6 line spacing, 7
// numbering. The negative offset row checks a first line that hangs out to the left.
void TestParagraphFormat::attributesWriteEveryParagraph_data() {
    QTest::addColumn<int>("attribute");
    QTest::addColumn<int>("value");
    QTest::newRow("alignment right") << 0 << int(P::AlignRight);
    QTest::newRow("alignment justify") << 0 << int(P::AlignJustify);
    QTest::newRow("start indent") << 1 << 24;
    QTest::newRow("offset") << 2 << 18;
    QTest::newRow("negative offset") << 2 << -12;
    QTest::newRow("right indent") << 3 << 30;
    QTest::newRow("space before") << 4 << 6;
    QTest::newRow("space after") << 5 << 12;
    QTest::newRow("one and a half") << 6 << int(P::OneAndHalf);
    QTest::newRow("double") << 6 << int(P::Double);
    QTest::newRow("lower roman") << 7 << int(P::LowerRoman);
    QTest::newRow("upper letters") << 7 << int(P::UpperLetters);
}

// Written to both paragraphs of the selection, read back the same from each, and the third untouched.
void TestParagraphFormat::attributesWriteEveryParagraph() {
    QFETCH(int, attribute);
    QFETCH(int, value);
    FormattingHarness h;
    // The third paragraph is read before anything changes. Positions 2 and 13 lie in the first two
    // paragraphs and 20 lies in the third.
    const Paragraph third = paragraphAt(h, 20);
    h.select(2, 13);
    P p(h.editor);
    // The order here must match the getters below and the indexes in the data rows. Changing one
    // list alone pairs a setter with the wrong getter.
    const std::function<void(int)> setters[] = {
        [&p](int v) { p.setAlignment(v); },       [&p](int v) { p.setFirstIndent(v); },
        [&p](int v) { p.setLeftIndent(v); },      [&p](int v) { p.setRightIndent(v); },
        [&p](int v) { p.setSpaceBefore(v); },     [&p](int v) { p.setSpaceAfter(v); },
        [&p](int v) { p.setLineSpacingRule(v); }, [&p](int v) { p.setNumbering(v); }};
    setters[attribute](value);
    const std::function<int(const Paragraph&)> getters[] = {
        [](const Paragraph& q) { return q.alignment; }, [](const Paragraph& q) { return q.firstIndent; },
        [](const Paragraph& q) { return q.offset; },    [](const Paragraph& q) { return q.right; },
        [](const Paragraph& q) { return q.before; },    [](const Paragraph& q) { return q.after; },
        [](const Paragraph& q) { return q.spacing; },   [](const Paragraph& q) { return q.numbering; }};
    QCOMPARE(getters[attribute](paragraphAt(h, 2)), value);
    QCOMPARE(getters[attribute](paragraphAt(h, 13)), value);
    QCOMPARE(paragraphAt(h, 20), third);
    // One undo is expected to revert the change on every selected paragraph at once. The
    // comparison with the untouched third paragraph relies on the second and third paragraphs
    // starting with the same attributes.
    h.editor.undo();
    QCOMPARE(paragraphAt(h, 13), third);
}

// No numbering takes the offset to 0; numbering raises it to 10 points and keeps a larger one.
void TestParagraphFormat::numberingRulesForOffset() {
    // Trace: first indent 5 and offset -4, then LowerLetters raises the offset to 10. An offset of
    // 25 survives UpperRoman. NoNumbering returns the offset to 0 and removes the text list. The
    // first indent stays 5 throughout.
    FormattingHarness h;
    h.select(0, 0);
    P p(h.editor);
    p.setFirstIndent(5);
    p.setLeftIndent(-4);
    p.setNumbering(P::LowerLetters);
    QCOMPARE(paragraphAt(h, 0).offset, 10);
    QCOMPARE(paragraphAt(h, 0).firstIndent, 5);
    p.setLeftIndent(25);
    p.setNumbering(P::UpperRoman);
    QCOMPARE(paragraphAt(h, 0).offset, 25);
    p.setNumbering(P::NoNumbering);
    QCOMPARE(paragraphAt(h, 0).offset, 0);
    QCOMPARE(paragraphAt(h, 0).firstIndent, 5);
    QVERIFY(!h.editor.document()->firstBlock().textList());
}

void TestParagraphFormat::alignmentButtons() {
    FormattingHarness h;
    const FormatControls& c = h.controls;
    const std::pair<QToolButton*, int> buttons[] = {{c.CenterAlignment, P::AlignCenter},
                                                    {c.RightAlignment, P::AlignRight},
                                                    {c.JustifyAlignment, P::AlignJustify},
                                                    {c.LeftAlignment, P::AlignLeft}};
    // Left alignment is tried last, so the first two paragraphs end in the alignment the third
    // paragraph kept.
    for (const auto& [button, alignment] : buttons) {
        h.select(0, 13);
        button->toggle();
        h.paragraphs().AlignmentButtonClick(*button);
        QCOMPARE(paragraphAt(h, 1).alignment, alignment);
        QCOMPARE(paragraphAt(h, 12).alignment, alignment);
        QCOMPARE(paragraphAt(h, 20).alignment, int(P::AlignLeft));
        // Moving the cursor refreshes the buttons from the paragraph. Exactly one button must then
        // be checked: the one just clicked.
        h.select(1, 1);
        for (QToolButton* other : {c.LeftAlignment, c.CenterAlignment, c.RightAlignment, c.JustifyAlignment})
            QCOMPARE(other->isChecked(), other == button);
    }
}

void TestParagraphFormat::numbersButton() {
    FormattingHarness h;
    h.select(12, 12);
    // The numbers button's defaults are Arabic numbers, Period style, start 1 and a 10-point
    // offset, so the first item's label is "1.". A second click on the same button removes the
    // numbering and the offset.
    clickButton(h, h.controls.ArabicNumbers, &ParagraphCommands::ArabicNumbersClick);
    const Paragraph numbered = paragraphAt(h, 12);
    QCOMPARE(numbered.numbering, int(P::ArabicNumbers));
    QCOMPARE(numbered.style, int(P::Period));
    QCOMPARE(numbered.start, 1);
    QCOMPARE(numbered.offset, 10);
    QCOMPARE(h.editor.document()->findBlock(12).textList()->itemText(h.editor.document()->findBlock(12)),
             QStringLiteral("1."));
    QVERIFY(h.controls.ArabicNumbers->isChecked());
    clickButton(h, h.controls.ArabicNumbers, &ParagraphCommands::ArabicNumbersClick);
    QCOMPARE(paragraphAt(h, 12).numbering, int(P::NoNumbering));
    QCOMPARE(paragraphAt(h, 12).offset, 0);
}

void TestParagraphFormat::bulletsReleaseNumbers() {
    FormattingHarness h;
    h.select(12, 12);
    // Bullets applied to a numbered paragraph replace the numbering instead of adding to it, and
    // the numbers button is released. Clicking bullets again removes the list.
    clickButton(h, h.controls.ArabicNumbers, &ParagraphCommands::ArabicNumbersClick);
    clickButton(h, h.controls.Bullets, &ParagraphCommands::BulletsClick);
    QVERIFY(!h.controls.ArabicNumbers->isChecked());
    QVERIFY(h.controls.Bullets->isChecked());
    QCOMPARE(paragraphAt(h, 12).numbering, int(P::Bullet));
    clickButton(h, h.controls.Bullets, &ParagraphCommands::BulletsClick);
    QCOMPARE(paragraphAt(h, 12).numbering, int(P::NoNumbering));
}

// Columns: the list kind and start given to all five paragraphs, the first and last selected block
// numbers, whether the numbers button is clicked (otherwise bullets), and the labels expected for
// each block. In the letters row, the selected item becomes "1." and the two items after it start
// again at c., so they are counted apart from the first two.
void TestParagraphFormat::listButtonsChangeOnlyTheSelectedParagraphs_data() {
    QTest::addColumn<int>("numbering");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("numbers on one bullet")
        << int(P::Bullet) << 1 << 2 << 2 << true << QStringList{"•", "•", "1.", "•", "•"};
    QTest::newRow("numbers on one letter of a list from c")
        << int(P::LowerLetters) << 3 << 2 << 2 << true << QStringList{"c.", "d.", "1.", "c.", "d."};
    QTest::newRow("bullets on the last two numbers")
        << int(P::ArabicNumbers) << 1 << 3 << 4 << false << QStringList{"1.", "2.", "3.", "•", "•"};
    QTest::newRow("numbers on the whole list")
        << int(P::Bullet) << 1 << 0 << 4 << true << QStringList{"1.", "2.", "3.", "4.", "5."};
}

// Items `first` to `last` of a five-item list are selected and a list button clicked: only they change,
// and the editor shows the numbers that a reopened record shows.
void TestParagraphFormat::listButtonsChangeOnlyTheSelectedParagraphs() {
    QFETCH(int, numbering);
    QFETCH(int, start);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, numbers);
    QFETCH(QStringList, labels);
    FormattingHarness h;
    h.editor.setPlainText(QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    h.editor.selectAll();
    P(h.editor).setNumbering(numbering);
    P(h.editor).setNumberingStart(start);
    const QTextDocument& document = *h.editor.document();
    // The selection runs from the start of the first chosen block to the start of the last, so
    // every block from first to last is selected and no other.
    h.select(document.findBlockByNumber(first).position(), document.findBlockByNumber(last).position());
    if (numbers)
        clickButton(h, h.controls.ArabicNumbers, &ParagraphCommands::ArabicNumbersClick);
    else
        clickButton(h, h.controls.Bullets, &ParagraphCommands::BulletsClick);
    // Each paragraph's number as the record stores it and word processors show it.
    const auto shown = [](const QTextDocument& text) {
        QStringList found;
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
            const QTextList* list = block.textList();
            // A block without a list gets the default spec, and the conditional below gives it an
            // empty label.
            const rtf::RtfListSpec numbering = list ? rtf::RtfListSpec::of(list->format()) : rtf::RtfListSpec();
            found << (!list ? QString()
                      : numbering.isBullet()
                          ? QStringLiteral("•")
                          : numbering.prefix +
                                rtf::numberText(numbering.style, numbering.start + list->itemNumber(block)) +
                                numbering.suffix);
        }
        return found;
    };
    QCOMPARE(shown(document), labels);
    RecordEditor reopened;
    // The reopened record must show the same labels, so the list specs written to the record agree
    // with what the editor shows.
    reopened.setRecordBytes(h.editor.recordBytes());
    QCOMPARE(shown(*reopened.document()), labels);
}

// A list paragraph whose text starts 72 points from the margin (start indent 54, offset 18) starts it
// where a plain paragraph indented 72 points does, in the editor and on the printed page.
void TestParagraphFormat::listIndentsShowOnScreenAndOnPaper() {
    FormattingHarness h;
    h.editor.setPlainText(QStringLiteral("Zero words\nPlain words\nBullet words"));
    h.selectText(QStringLiteral("Plain"));
    // The plain paragraph indents its first line by 72. The bullet paragraph reaches 72 as 54 for
    // its start plus an 18-point offset.
    P(h.editor).setFirstIndent(72);
    h.selectText(QStringLiteral("Bullet"));
    P(h.editor).setNumbering(P::Bullet);
    P(h.editor).setFirstIndent(54);
    P(h.editor).setLeftIndent(18);
    const auto onScreen = [&h](const QString& word) {
        // The left edge of the cursor rectangle at each found word gives where its text starts on
        // screen; a difference of one pixel is allowed.
        return h.editor.cursorRect(h.editor.document()->find(word)).left();
    };
    QVERIFY2(qAbs(onScreen(QStringLiteral("Plain")) - onScreen(QStringLiteral("Bullet"))) <= 1,
             qPrintable(QStringLiteral("%1 %2")
                            .arg(onScreen(QStringLiteral("Plain")))
                            .arg(onScreen(QStringLiteral("Bullet")))));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed");
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("list.pdf")));
    // print is expected to return an empty string when printing succeeds.
    QCOMPARE(RecordPrinting::print(*h.editor.document(), printer), QString());
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), printer.outputFileName(), QStringLiteral("-")});
    QVERIFY(tool.waitForFinished());
    const QString boxes = QString::fromUtf8(tool.readAllStandardOutput());
    const auto onPaper = [&boxes](const QString& word) {
        // Captures the xMin of the word's first box. A word that is not found gives an empty
        // capture, which converts to 0.
        const QRegularExpression box(QStringLiteral("<word xMin=\"([\\d.]+)\"[^>]*>%1</word>").arg(word));
        return box.match(boxes).captured(1).toDouble();
    };
    const double zero = onPaper(QStringLiteral("Zero")), plain = onPaper(QStringLiteral("Plain")),
                 bullet = onPaper(QStringLiteral("Bullet"));
    const QString where = QStringLiteral("%1 %2 %3 points").arg(zero).arg(plain).arg(bullet);
    // Both indented words are measured from "Zero", which has no indent, so the page margin
    // cancels out.
    QVERIFY2(qAbs(plain - zero - 72) <= 1, qPrintable(where));
    QVERIFY2(qAbs(bullet - zero - 72) <= 1, qPrintable(where));
}

void TestParagraphFormat::readOnlyChangesNothing() {
    FormattingHarness h;
    h.select(0, 0);
    // With the editor read-only, both list buttons, an alignment button and the settings menu must
    // leave the record bytes unchanged. The empty transcript shows that no dialog was opened.
    h.editor.setEditable(false);
    const QByteArray before = h.editor.recordBytes();
    clickButton(h, h.controls.ArabicNumbers, &ParagraphCommands::ArabicNumbersClick);
    clickButton(h, h.controls.Bullets, &ParagraphCommands::BulletsClick);
    h.controls.RightAlignment->toggle();
    h.paragraphs().AlignmentButtonClick(*h.controls.RightAlignment);
    h.paragraphs().mnu_ParagraphSettingsClick(nullptr);
    QCOMPARE(h.editor.recordBytes(), before);
    QVERIFY(h.dialogs.transcript().isEmpty());
}

void TestParagraphFormat::dialogShowsParagraph() {
    FormattingHarness h;
    h.select(0, 0);
    P p(h.editor);
    p.setFirstIndent(8);
    p.setLeftIndent(14);
    p.setRightIndent(3);
    p.setSpaceBefore(4);
    p.setSpaceAfter(9);
    p.setLineSpacingRule(P::Double);
    p.setAlignment(P::AlignRight);
    p.setNumbering(P::UpperLetters);
    p.setNumberingStart(7);
    p.setNumberingStyle(P::Enclosed);
    TParagraphSettings dialog(p);
    dialog.show();
    // The dialog shows where the other lines start as first indent plus offset (8 + 14 = 22), and
    // the first line relative to them as minus the offset (-14). Combo index 2 is Double spacing,
    // and alignment button id 2 is right alignment.
    QCOMPARE(dialog.Spin_Left->value(), 22);
    QCOMPARE(dialog.Spin_First->value(), -14);
    QCOMPARE(dialog.Spin_Right->value(), 3);
    QCOMPARE(dialog.Spin_SpcBef->value(), 4);
    QCOMPARE(dialog.Spin_SpcAft->value(), 9);
    QCOMPARE(dialog.Combo_Spc->currentIndex(), 2);
    QVERIFY(dialog.CB_UpperCaseLetters->isChecked() && !dialog.CB_Numbers->isChecked());
    QCOMPARE(dialog.SpinEdit_ListFirstNumber->value(), 7);
    QCOMPARE(dialog.ComboBox_NumberingStyle->currentIndex(), int(P::Enclosed));
    QCOMPARE(dialog.RB_AlignItems->checkedId(), 2);
    Paragraph expected = paragraphAt(h, 0);
    h.select(0, 0);
    dialog.Button_OK_ParagraphSettings->click();
    // Taking the list off and putting it back gives the list's own offset.
    expected.offset = P::MinimumListOffset;
    QCOMPARE(paragraphAt(h, 0), expected);
}

void TestParagraphFormat::dialogListBoxesExclusive() {
    FormattingHarness h;
    P p(h.editor);
    TParagraphSettings dialog(p);
    dialog.show();
    // The list boxes act as a group with at most one checked: checking Roman clears Bullets, and
    // unchecking Roman leaves every box clear.
    dialog.CB_Bullets->setChecked(true);
    dialog.CB_UpperCaseRoman->setChecked(true);
    QVERIFY(!dialog.CB_Bullets->isChecked());
    dialog.CB_UpperCaseRoman->setChecked(false);
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) QVERIFY(!box->isChecked());
}

// Each row names a spin box, the left value set first, a value typed into the box, and the value
// it keeps. Spacing, right indent and start number never go below 0. The first line can move left
// only as far as the left value: -20 with a left of 12 is held at -12, while -8 is kept.
void TestParagraphFormat::dialogSpinRules_data() {
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("kept");
    QTest::newRow("space before -5") << "Spin_SpcBef" << 0 << -5 << 0;
    QTest::newRow("space after -1") << "Spin_SpcAft" << 0 << -1 << 0;
    QTest::newRow("right -3") << "Spin_Right" << 0 << -3 << 0;
    QTest::newRow("first line -20 with left 12") << "Spin_First" << 12 << -20 << -12;
    QTest::newRow("first line -8 with left 12") << "Spin_First" << 12 << -8 << -8;
    QTest::newRow("first line 30") << "Spin_First" << 12 << 30 << 30;
    QTest::newRow("start number -2") << "SpinEdit_ListFirstNumber" << 0 << -2 << 0;
}

void TestParagraphFormat::dialogSpinRules() {
    QFETCH(QString, spin);
    QFETCH(int, left);
    QFETCH(int, typed);
    QFETCH(int, kept);
    FormattingHarness h;
    P p(h.editor);
    TParagraphSettings dialog(p);
    dialog.show();
    dialog.Spin_Left->setValue(left);
    auto* edit = dialog.findChild<QSpinBox*>(spin);
    QVERIFY(edit);
    edit->setValue(typed);
    QCOMPARE(edit->value(), kept);
    // Left itself is held at 0 or more, and the first line's lower bound follows it, so a left of
    // 0 also pulls the first line to 0 or more.
    dialog.Spin_Left->setValue(-4);
    QCOMPARE(dialog.Spin_Left->value(), 0);
    QVERIFY(dialog.Spin_First->value() >= 0);
}

// A first line 20 points right of the other lines: the dialog shows 0 and 20, and OK leaves all lines
// starting at 20, as a paragraph without a list keeps no offset.
void TestParagraphFormat::dialogOkOnHangingParagraph() {
    FormattingHarness h;
    h.select(0, 0);
    P p(h.editor);
    // Trace: a first indent of 20 and an offset of -20 put the other lines at 20 + -20 = 0. The
    // dialog therefore shows Left 0 and First 20.
    p.setFirstIndent(20);
    p.setLeftIndent(-20);
    TParagraphSettings dialog(p);
    dialog.show();
    QCOMPARE(dialog.Spin_Left->value(), 0);
    QCOMPARE(dialog.Spin_First->value(), 20);
    dialog.Button_OK_ParagraphSettings->click();
    QVERIFY(!dialog.isVisible());
    const Paragraph after = paragraphAt(h, 0);
    QCOMPARE(after.firstIndent, 20);
    QCOMPARE(after.offset, 0);
}

void TestParagraphFormat::dialogOkOnBulletedParagraph() {
    FormattingHarness h;
    h.select(12, 12);
    P p(h.editor);
    // A bullet added by the setter starts with first indent 0 and offset 10. Pressing OK without
    // editing must then change neither the attributes nor a single byte of the record.
    p.setNumbering(P::Bullet);
    const Paragraph bulleted = paragraphAt(h, 12);
    QCOMPARE(bulleted.firstIndent, 0);
    QCOMPARE(bulleted.offset, 10);
    const QByteArray before = h.editor.recordBytes();
    h.dialogs.onDialog = [](QDialog& dialog) {
        static_cast<TParagraphSettings&>(dialog).Button_OK_ParagraphSettings->click();
    };
    h.paragraphs().mnu_ParagraphSettingsClick(nullptr);
    // The transcript holds exactly one entry, so the menu handler opened the settings dialog once.
    QCOMPARE(h.dialogs.transcript(), QStringList{QStringLiteral("dialog ParagraphSettings")});
    QCOMPARE(paragraphAt(h, 12), bulleted);
    QCOMPARE(h.editor.recordBytes(), before);
}

// "Не изменять" leaves each paragraph its own alignment while the rest is written to all of them.
void TestParagraphFormat::dialogKeepAlignment() {
    FormattingHarness h;
    h.select(0, 0);
    P(h.editor).setAlignment(P::AlignCenter);
    h.select(12, 12);
    P(h.editor).setAlignment(P::AlignJustify);
    h.select(0, 13);
    h.dialogs.onDialog = [](QDialog& dialog) {
        auto& settings = static_cast<TParagraphSettings&>(dialog);
        // The selection from 0 to 13 covers both paragraphs. KeepAlignment is the button id for
        // "Не изменять", and space after is the one field changed.
        settings.RB_AlignItems->button(TParagraphSettings::KeepAlignment)->setChecked(true);
        settings.Spin_SpcAft->setValue(7);
        settings.Button_OK_ParagraphSettings->click();
    };
    h.paragraphs().mnu_ParagraphSettingsClick(nullptr);
    QCOMPARE(paragraphAt(h, 0).alignment, int(P::AlignCenter));
    QCOMPARE(paragraphAt(h, 12).alignment, int(P::AlignJustify));
    QCOMPARE(paragraphAt(h, 0).after, 7);
    QCOMPARE(paragraphAt(h, 12).after, 7);
}

// The three rows are the three ways the dialog can close without OK.
void TestParagraphFormat::dialogCancelChangesNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("cancel button") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("close box") << 2;
}

void TestParagraphFormat::dialogCancelChangesNothing() {
    QFETCH(int, how);
    FormattingHarness h;
    h.select(0, 13);
    const QByteArray before = h.editor.recordBytes();
    // The callback first changes a check box, a spin box and the alignment, so closing without OK
    // must discard real edits. The record bytes must then be unchanged.
    h.dialogs.onDialog = [how](QDialog& dialog) {
        auto& settings = static_cast<TParagraphSettings&>(dialog);
        settings.CB_Numbers->setChecked(true);
        settings.Spin_Left->setValue(30);
        settings.RB_AlignItems->button(3)->setChecked(true);
        if (how == 0) settings.Button_Cancel_ParagraphSettings->click();
        if (how == 1) QTest::keyClick(&settings, Qt::Key_Escape);
        if (how == 2) settings.close();
    };
    h.paragraphs().mnu_ParagraphSettingsClick(nullptr);
    QCOMPARE(h.editor.recordBytes(), before);
}

QTEST_MAIN(TestParagraphFormat)
#include "tst_paragraphformat.moc"
