/*
 * Checks what the main form does as the shown record changes. Leaving a record, in editing or
 * read-only mode, decides whether its text, date and tags reach the document, and the next record
 * is always shown read-only. Each test opens the records built by records() through RecordHarness,
 * picks them by position with record(n), and compares stored content against storedRecordText of
 * editor bytes captured before the switch. isFreshDate tells a date written by a store from the
 * fixed OldDate of the source. Further tests cover the status bar panels, the caret panel,
 * trimming of tag fields, the tag panel's layout and toggling, and the shown record being dropped
 * when a document closes.
 */
#include "window/PanelStatusBar.h"
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "app/record_fixture.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TagPanel.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Matches the date attribute in records(), so any date rewritten by a store differs from it.
const QString OldDate = QStringLiteral("01.01.2000 00:00:00");

// Record 0 is dated and tagged, record 1 has neither date nor tag1, record 2 has no child node at all,
// record 3 is flagged as encrypted but holds no text.
QString records() {
    // Record 0's tag3 has blanks on both sides, which the trimming test relies on. The last two
    // items are self-closing, so neither has a child node.
    return itemXml("Первая", "date=\"01.01.2000 00:00:00\" tag1=\"один\" tag3=\" три \"",
                   rtfText("Первый текст")) +
           itemXml("Вторая", "tag2=\"два\"", rtfText("Второй текст")) +
           QStringLiteral("<item title=\"Пустая\" date=\"01.01.2000 00:00:00\"/>") +
           QStringLiteral("<item title=\"Без шифра\" crypt=\"true\" date=\"01.01.2000 00:00:00\"/>");
}

// True only for text shaped as dd.mm.yyyy hh:mm:ss that is not OldDate. An empty date or OldDate
// itself gives false.
bool isFreshDate(const QString& date) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    return pattern.match(date).hasMatch() && date != OldDate;
}

// Text of one status bar panel, chosen by its PanelStatusBar index.
QString panel(const RecordHarness& harness, PanelStatusBar::Panel index) {
    return harness.widgets().StatusBar1->panelText(index);
}

}  // namespace

class TestRecordSwitching : public QObject {
    Q_OBJECT

private slots:
    void leavingARecord_data();
    void leavingARecord();
    void clickingTheShownRecord_data();
    void clickingTheShownRecord();
    void shownRecordLeavesNothingToUndo();
    void firstStoreCreatesTheTextNode();
    void containerStoresTagsButNeverText();
    void saveInEditingModeStoresTagsAndStampsDate();
    void statusPanels_data();
    void statusPanels();
    void caretPosition_data();
    void caretPosition();
    void tagFieldsAreStoredTrimmed_data();
    void tagFieldsAreStoredTrimmed();
    void tagPanelLayout();
    void tagPanelShowAndHide();
    void closedDocumentLeavesNoShownRecord();
};

// Leaving a record stores its tags in editing mode, and its text and date only when the text changed.
void TestRecordSwitching::leavingARecord_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("storesText");
    QTest::addColumn<bool>("storesTags");
    QTest::newRow("read-only: typed text and tag are lost") << false << "дописано" << false << false;
    QTest::newRow("editing, text unchanged: tags only") << true << "" << false << true;
    QTest::newRow("editing, text edited: text, date and tags") << true << "дописано" << true << true;
}

void TestRecordSwitching::leavingARecord() {
    QFETCH(bool, editing);
    QFETCH(QString, typed);
    QFETCH(bool, storesText);
    QFETCH(bool, storesTags);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    TreeNode first = harness.record(0);
    const QString storedBefore = harness.content(first);

    harness.click(first);
    // Editing mode is entered only through mnu_LockClick; otherwise the editor stays read-only.
    if (editing) harness.form().mnu_LockClick();
    if (!typed.isEmpty()) harness.typeInEditor(typed);
    // Read-only refuses the typing, so the typed text is missing. With nothing typed, contains("")
    // is true in both modes.
    QCOMPARE(editor.toPlainText().contains(typed), editing || typed.isEmpty());
    // Captured before the switch; storedRecordText of these bytes is what a store must leave in
    // the document.
    const QByteArray edited = editor.recordBytes();
    // Record 0 has no tag2, so unless tags are stored, reading it gives NoDataMarker.
    harness.typeTag(2, QStringLiteral("новый"));
    // Switching to record 1 is what triggers any store.
    harness.click(harness.record(1));

    QCOMPARE(harness.content(first), storesText ? storedRecordText(edited) : storedBefore);
    QCOMPARE(isFreshDate(harness.attribute(first, "date")), storesText);
    QCOMPARE(harness.attribute(first, "tag2"), storesTags ? QStringLiteral("новый") : NoDataMarker);
    QCOMPARE(harness.form().document().currentNode, harness.record(1));
    // The tag panel is reloaded with record 1's tag2, replacing what was typed into field 2.
    QCOMPARE(harness.widgets().PanelTags->field(2)->text(), QStringLiteral("два"));
    // The next record opens read-only even when the previous one was in editing mode.
    QVERIFY(editor.isReadOnly());
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

// Clicking the shown record counts as leaving it and showing it again.
void TestRecordSwitching::clickingTheShownRecord_data() {
    QTest::addColumn<bool>("editing");
    QTest::newRow("read-only: shown again, nothing stored") << false;
    QTest::newRow("editing: stored and stamped although unchanged") << true;
}

void TestRecordSwitching::clickingTheShownRecord() {
    QFETCH(bool, editing);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    TreeNode first = harness.record(0);
    const QString storedBefore = harness.content(first);
    harness.click(first);
    if (editing) harness.form().mnu_LockClick();
    const QString shown = editor.toPlainText();
    const QByteArray editorText = editor.recordBytes();

    // A second click on the same record.
    harness.click(first);

    QCOMPARE(isFreshDate(harness.attribute(first, "date")), editing);
    QCOMPARE(harness.content(first), editing ? storedRecordText(editorText) : storedBefore);
    QCOMPARE(editor.toPlainText(), shown);
    QVERIFY(editor.isReadOnly());
    // In editing mode the unchanged text is still stored and stamped, which marks the document
    // changed. Read-only leaves it unchanged.
    QCOMPARE(harness.form().IsDocumentChanged(), editing);
}

// The record is loaded in one piece; the first undo step is the user's own edit.
void TestRecordSwitching::shownRecordLeavesNothingToUndo() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    // Record 1 is loaded first, so record 0 goes into an editor that already held a record.
    harness.clickAndEdit(harness.record(1));
    harness.clickAndEdit(harness.record(0));
    const QString shown = editor.toPlainText();
    QVERIFY(!editor.document()->isUndoAvailable());

    // One typed character and one undo must bring the text back and empty the stack. That shows
    // the load itself left no undo step.
    harness.typeInEditor(QStringLiteral("!"));
    editor.undo();

    QCOMPARE(editor.toPlainText(), shown);
    QVERIFY(!editor.document()->isUndoAvailable());
}

void TestRecordSwitching::firstStoreCreatesTheTextNode() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    TreeNode empty = harness.record(2);
    // Record 2 starts without any child node.
    QVERIFY(!empty->element().first_child());

    harness.clickAndEdit(empty);
    harness.typeInEditor(QStringLiteral("Первые слова"));
    const QByteArray typed = harness.widgets().RichEdit_Content->recordBytes();
    harness.click(harness.record(0));

    // The first store creates a pcdata child holding the stored text, and stamps a date.
    QCOMPARE(empty->element().first_child().type(), pugi::node_pcdata);
    QCOMPARE(harness.content(empty), storedRecordText(typed));
    QVERIFY(isFreshDate(harness.attribute(empty, "date")));
}

// A container shows its first child's value, which is no text; its tags are stored, never a text.
void TestRecordSwitching::containerStoresTagsButNeverText() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    TreeNode section = harness.section();
    // section() is the container holding the records.
    harness.clickAndEdit(section);
    QCOMPARE(harness.widgets().RichEdit_Content->toPlainText(), QString());

    // Both the typed text and tag1 are offered. Only the tag may be stored.
    harness.typeInEditor(QStringLiteral("текст раздела"));
    harness.typeTag(1, QStringLiteral("раздел"));
    harness.click(harness.record(0));

    QCOMPARE(harness.attribute(section, "tag1"), QStringLiteral("раздел"));
    // The first child is still an element, not a text node, and no date is written for the
    // container.
    QCOMPARE(section->element().first_child().type(), pugi::node_element);
    QCOMPARE(harness.attribute(section, "date"), NoDataMarker);
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

void TestRecordSwitching::saveInEditingModeStoresTagsAndStampsDate() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    TreeNode first = harness.record(0);
    harness.clickAndEdit(first);
    const QByteArray shown = harness.widgets().RichEdit_Content->recordBytes();
    // Only a tag is changed; the text is left as shown.
    harness.typeTag(4, QStringLiteral("четыре"));

    // Saving in editing mode stores the tags, stamps the date and rewrites the unchanged text.
    // Afterwards the editor is read-only and the document counts as unchanged.
    harness.form().mnu_SaveClick();

    QCOMPARE(harness.attribute(first, "tag4"), QStringLiteral("четыре"));
    QVERIFY(isFreshDate(harness.attribute(first, "date")));
    QCOMPARE(harness.content(first), storedRecordText(shown));
    QVERIFY(harness.widgets().RichEdit_Content->isReadOnly());
    QVERIFY(!harness.form().IsDocumentChanged());
}

void TestRecordSwitching::statusPanels_data() {
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("datePanel");
    QTest::newRow("dated record") << 0 << "Дата последнего изменения: 01.01.2000 00:00:00";
    // Record 1 has no date attribute. The expected text has two blanks before the word for
    // unknown.
    QTest::newRow("record without date: two blanks after the colon")
        << 1 << "Дата последнего изменения:  неизвестно";
    // An element without child nodes has no readable attributes: its date reads as empty text.
    QTest::newRow("encrypted flag without text: plain, no password asked")
        << 3 << "Дата последнего изменения: ";
}

void TestRecordSwitching::statusPanels() {
    QFETCH(int, record);
    QFETCH(QString, datePanel);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    // Edits record 2 first so the caret panel has text. Finding it empty after the switch then
    // shows the switch cleared it.
    harness.clickAndEdit(harness.record(2));
    harness.typeInEditor(QStringLiteral("x"));
    QVERIFY(!panel(harness, PanelStatusBar::CaretPanel).isEmpty());

    harness.click(harness.record(record));

    QCOMPARE(panel(harness, PanelStatusBar::CaretPanel), QString());
    QCOMPARE(panel(harness, PanelStatusBar::DatePanel), datePanel);
    // Every row, including record 3 with crypt="true", reads as an ordinary record, and no dialog
    // is shown, so no password is asked for.
    QCOMPARE(panel(harness, PanelStatusBar::RecordKindPanel), QStringLiteral("Обычная запись"));
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

void TestRecordSwitching::caretPosition_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caretPanel");
    QTest::newRow("start of the text") << true << 0 << "Строка:   1   Символ:   1";
    QTest::newRow("second line") << true << 5 << "Строка:   2   Символ:   2";
    // In read-only mode the caret panel stays empty.
    QTest::newRow("read-only: nothing shown") << false << 5 << "";
}

void TestRecordSwitching::caretPosition() {
    QFETCH(bool, editing);
    QFETCH(int, position);
    QFETCH(QString, caretPanel);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    harness.click(harness.record(0));
    if (editing) harness.form().mnu_LockClick();
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    editor.setPlainText(QStringLiteral("abc\ndef"));
    QTextCursor cursor = editor.textCursor();

    // Moves the cursor somewhere else first, so the second move is a real change of position: to 1
    // when the target is 0, otherwise to 0.
    cursor.setPosition(position == 0 ? 1 : 0);
    editor.setTextCursor(cursor);
    cursor.setPosition(position);
    editor.setTextCursor(cursor);

    QCOMPARE(panel(harness, PanelStatusBar::CaretPanel), caretPanel);
}

void TestRecordSwitching::tagFieldsAreStoredTrimmed_data() {
    QTest::addColumn<bool>("retype");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    // Without retyping, field 3 shows " три " with its blanks, and leaving the record stores
    // "три".
    QTest::newRow("shown with its blanks, stored without") << false << ""
                                                           << "три";
    QTest::newRow("blanks and control characters trimmed") << true << " \tновый \r"
                                                           << "новый";
    // Trimming leaves U+00A0 in place; only ordinary blanks and control characters are cut.
    QTest::newRow("no-break space kept") << true << "\u00a0нбп"
                                         << "\u00a0нбп";
    // An empty or blanks-only field stores nothing, so tag3 keeps its old value with its blanks.
    QTest::newRow("empty field keeps the tag") << true << ""
                                               << " три ";
    QTest::newRow("blanks only keep the tag") << true << "   "
                                              << " три ";
}

void TestRecordSwitching::tagFieldsAreStoredTrimmed() {
    QFETCH(bool, retype);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    TreeNode first = harness.record(0);
    const TagPanel& tags = *harness.widgets().PanelTags;
    harness.clickAndEdit(first);
    QCOMPARE(tags.field(1)->text(), QStringLiteral("один"));
    QCOMPARE(tags.field(2)->text(), QString());
    QCOMPARE(tags.field(3)->text(), QStringLiteral(" три "));

    // Field 3 is changed only in rows that retype it.
    if (retype) tags.field(3)->setText(field);
    harness.click(harness.record(1));
    QCOMPARE(harness.attribute(first, "tag3"), stored);
    QCOMPARE(harness.attribute(first, "tag1"), QStringLiteral("один"));

    // Coming back shows the stored value, not what was typed.
    harness.click(first);
    QCOMPARE(tags.field(3)->text(), stored);
}

// Runs on a form with no document open.
void TestRecordSwitching::tagPanelLayout() {
    RecordHarness harness;
    harness.makeForm();
    const TagPanel& tags = *harness.widgets().PanelTags;
    QCOMPARE(tags.height(), 30);
    const QList<QColor> colours{
        Qt::red,  Qt::yellow,        QColor(0, 128, 0), QColor(128, 128, 0), QColor(128, 0, 128),
        Qt::blue, QColor(128, 0, 0), QColor(0, 0, 128)};
    // Field n sits at x = 5 + (n - 1) * 75, so field 3 is at x = 155. colours lists the eight text
    // colours, one per field in order.
    for (int number = 1; number <= TagPanel::TagCount; ++number) {
        const QLineEdit* field = tags.field(number);
        QCOMPARE(field->objectName(), QStringLiteral("EditTag%1").arg(number));
        QCOMPARE(field->geometry().x(), 5 + (number - 1) * 75);
        QCOMPARE(field->size(), QSize(70, 21));
        QCOMPARE(field->palette().color(QPalette::Base), QColor(166, 202, 240));
        QCOMPARE(field->palette().color(QPalette::Text), colours.at(number - 1));
    }
    QCOMPARE(tags.hideButton()->objectName(), QStringLiteral("HidePanelTags"));
    QCOMPARE(tags.hideButton()->text(), QStringLiteral("Скрыть"));
    // The hide button lies entirely to the right of field 8.
    QVERIFY(tags.hideButton()->geometry().left() > tags.field(8)->geometry().right());
}

void TestRecordSwitching::tagPanelShowAndHide() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    TMainForm& form = harness.form();
    const MainFormWidgets& w = harness.widgets();
    QAction* item = w.mnu_PanelTags;
    QCOMPARE(item->text(), QStringLiteral("Панель тегов"));
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+F5")));
    const QList<QAction*> view = w.mnu_View->actions();
    // The item sits directly after mnu_Lock in the View menu.
    QCOMPARE(view.indexOf(item), view.indexOf(w.mnu_Lock) + 1);
    QVERIFY(!w.PanelTags->isVisible());
    QVERIFY(!item->isChecked());

    form.mnu_PanelTagsClick();
    QVERIFY(w.PanelTags->isVisible());
    QVERIFY(item->isChecked());

    // The panel's own hide button also unchecks the menu item, so the two stay in step.
    QTest::mouseClick(w.PanelTags->hideButton(), Qt::LeftButton);
    QVERIFY(!w.PanelTags->isVisible());
    QVERIFY(!item->isChecked());

    // The window must be active before Ctrl+F5 can reach the shortcut, hence the activation and
    // the wait.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F5, Qt::ControlModifier);
    QVERIFY(w.PanelTags->isVisible());
    QVERIFY(item->isChecked());
}

// The tree's nodes go with the document; nothing may reach them, or store into the next document, after.
void TestRecordSwitching::closedDocumentLeavesNoShownRecord() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    harness.clickAndEdit(harness.record(0));
    harness.typeInEditor(QStringLiteral("не сохранять"));
    // Answers No to the question asked on close, so the typed text is dropped.
    harness.dialogs.answer(Answer::No);

    harness.form().mnu_CloseFileClick();
    // Closing leaves no shown record and clears recordPassword.
    QCOMPARE(harness.form().document().currentNode, nullptr);
    QVERIFY(harness.form().document().recordPassword.isEmpty());

    // Reopens the same records.scv file.
    QVERIFY(harness.openDocument(harness.path("records.scv")));
    // Called directly while no record is shown. It must not reach the closed document's nodes.
    harness.form().TreeView1Changing(false);
    harness.click(harness.record(1));
    // Switching records in the new document stores nothing, and the typed text never reached the
    // file. Every scripted answer was used.
    QVERIFY(!harness.form().IsDocumentChanged());
    QVERIFY(!harness.content(harness.record(0)).contains(QStringLiteral("не сохранять")));
    QVERIFY(harness.dialogs.scriptFinished());
}

QTEST_MAIN(TestRecordSwitching)
#include "tst_recordswitching.moc"
