// The editing loop: the highlighted node, the shown record and where typing goes always agree, and no
// typed text or label edit is dropped by closing, saving or opening.
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "document_files_fixture.h"
#include "editor/RecordEditor.h"
#include "editor/ZoomLevels.h"
#include "localization/Messages.h"
#include "record_fixture.h"
#include "records/NodeLabelDelegate.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TagPanel.h"
#include "window/PanelStatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

// Lets Qt::Key be a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// The section holds these plain records at child indices 0 to 39, then the type-ahead record at 40
// and the encrypted one at 41.
constexpr int RecordCount = 40;
const QString Password = QStringLiteral("секрет");

// Titles and texts count from 1: index 0 gives "Запись 1" and "Текст записи 1".
QString recordTitle(int index) {
    return QStringLiteral("Запись %1").arg(index + 1);
}

QString recordWords(int index) {
    return QStringLiteral("Текст записи %1").arg(index + 1);
}

// RecordCount plain records, then one titled for type-ahead and one encrypted record; each record is
// tagged with its own number.
QString manyRecords() {
    // tag1 is one more than the index, so record(3) carries tag "4", as noDocumentTakesNoTyping
    // expects.
    QString items;
    for (int i = 0; i < RecordCount; ++i)
        items += itemXml(recordTitle(i), QStringLiteral("tag1=\"%1\"").arg(i + 1), rtfText(recordWords(i)));
    items += itemXml(QStringLiteral("Южная"), QString(), rtfText(QStringLiteral("Южный текст")));
    // The record is written encrypted with Password, which the tests either script or cancel.
    items += itemXml(QStringLiteral("Тайная"), QStringLiteral("crypt=\"true\""),
                     rtfText(QStringLiteral("Тайный текст")), Password);
    return items;
}

QString shownText(const RecordHarness& harness) {
    return harness.widgets().RichEdit_Content->toPlainText().trimmed();
}

// Presses and releases `key` in the tree; `text` is what the key types, for type-ahead.
void pressInTree(RecordHarness& harness, Qt::Key key, const QString& text = QString()) {
    // Both events go straight to the tree widget. Passing `text` lets keyboard search act on
    // letters that have no Qt::Key of their own.
    RecordTree& tree = *harness.widgets().TreeView1;
    QTest::sendKeyEvent(QTest::Press, &tree, key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, &tree, key, text, Qt::NoModifier);
}

// A right-click as the desktop delivers it: the button press, then the request for a context menu.
void rightClick(RecordHarness& harness, TreeNode node) {
    // The item is scrolled into view first so its rectangle lies in the viewport. A simulated
    // mouse click does not produce a context-menu request, so that event is sent separately.
    RecordTree& tree = *harness.widgets().TreeView1;
    tree.scrollToItem(node);
    const QPoint position = tree.visualItemRect(node).center();
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, position);
    QContextMenuEvent request(QContextMenuEvent::Mouse, position, tree.viewport()->mapToGlobal(position));
    QApplication::sendEvent(tree.viewport(), &request);
}

// Setting the index from code does not run the form's close-up handler, so it is called by hand. A
// level that is not listed gives index -1 and leaves no entry chosen.
void chooseZoom(RecordHarness& harness, const QString& level) {
    QComboBox& list = *harness.widgets().ZoomViewRTF;
    list.setCurrentIndex(list.findText(level));
    harness.form().ZoomViewRTFCloseUp();
}

// Opens the encrypted record, cancelling its password, switches to editing mode and types into it.
void editClosedEncryptedRecord(RecordHarness& harness, TreeNode locked) {
    harness.dialogs.cancel();
    harness.clickAndEdit(locked);
    harness.typeInEditor(QStringLiteral("правка"));
    harness.dialogs.forgetTranscript();
}

}  // namespace

class TestEditingLoop : public QObject {
    Q_OBJECT

private slots:
    void keysThatMoveTheSelectionShowTheRecord_data();
    void keysThatMoveTheSelectionShowTheRecord();
    void typingAfterEndGoesToTheHighlightedRecord();
    void rightClickShowsTheNodeThenOpensTheMenu();
    void refusedStoreKeepsTheSelectionOnTheShownRecord_data();
    void refusedStoreKeepsTheSelectionOnTheShownRecord();
    void readOnlyModeKeepsWhatWasTyped_data();
    void readOnlyModeKeepsWhatWasTyped();
    void containerTakesTypingOnlyInItsTags();
    void openingAnotherDocumentWaitsForTheCloseQuestion();
    void noDocumentTakesNoTyping_data();
    void noDocumentTakesNoTyping();
    void openLabelEditIsKeptBy_data();
    void openLabelEditIsKeptBy();
    void shownRecordStartsAtItsBeginning_data();
    void shownRecordStartsAtItsBeginning();
    void hugeTitleIsDrawnShortButKeptWhole();
};

// Every row starts on record(20). Home reaches the section "Раздел", End the last child, Down
// arrow record(21), and "Ю" the only title starting with that letter. For Page Up and Down only a
// change of selection is checked.
void TestEditingLoop::keysThatMoveTheSelectionShowTheRecord_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reached");
    QTest::newRow("End") << Qt::Key_End << ""
                         << "Тайная";
    QTest::newRow("Home") << Qt::Key_Home << ""
                          << "Раздел";
    QTest::newRow("Page Down") << Qt::Key_PageDown << ""
                               << "";
    QTest::newRow("Page Up") << Qt::Key_PageUp << ""
                             << "";
    QTest::newRow("Down arrow") << Qt::Key_Down << "" << recordTitle(21);
    QTest::newRow("type-ahead") << Qt::Key_unknown << "Ю"
                                << "Южная";
}

void TestEditingLoop::keysThatMoveTheSelectionShowTheRecord() {
    QFETCH(Qt::Key, key);
    QFETCH(QString, text);
    QFETCH(QString, reached);
    RecordHarness harness;
    QVERIFY(harness.openSection(manyRecords()));
    RecordTree& tree = *harness.widgets().TreeView1;
    harness.click(harness.record(20));

    pressInTree(harness, key, text);

    const TreeNode selected = tree.currentItem();
    // Each key must move the highlight off the starting record.
    QVERIFY(selected != harness.record(20));
    if (!reached.isEmpty()) QCOMPARE(selected->text(0), reached);
    // The document's current node must follow the tree's highlight.
    QCOMPARE(harness.form().document().currentNode, selected);
    // Only plain records have texts from recordWords(), and their index within the section picks
    // the expected text.
    if (selected->text(0).startsWith(QStringLiteral("Запись")))
        QCOMPARE(shownText(harness), recordWords(harness.section()->indexOfChild(selected)));
    // Nodes without tag1 read as NoDataMarker, and then the tag field must be empty.
    QCOMPARE(harness.widgets().PanelTags->field(1)->text(),
             harness.attribute(selected, "tag1") == NoDataMarker ? QString()
                                                                 : harness.attribute(selected, "tag1"));
    // The encrypted record, last in the section, asks its password when a key reaches it.
    const bool encrypted = selected->text(0) == QStringLiteral("Тайная");
    // The prompt is recorded even though no reply is scripted for it.
    QCOMPARE(harness.dialogs.transcript(),
             encrypted ? QStringList{"password string0039 | string0040"} : QStringList());
}

// End from one record highlights the last one; F5 and typing must go into the highlighted record.
void TestEditingLoop::typingAfterEndGoesToTheHighlightedRecord() {
    // Forty untagged records, with no container other than the section and no encrypted record.
    QString items;
    for (int i = 0; i < RecordCount; ++i)
        items += itemXml(recordTitle(i), QString(), rtfText(recordWords(i)));
    RecordHarness harness;
    QVERIFY(harness.openSection(items));
    // The typing is expected to stay out of this record, which is left through End.
    TreeNode left = harness.record(RecordCount - 5);
    const QString leftBefore = harness.content(left);
    harness.click(left);

    // End moves the highlight to the last record. The lock command then leaves read-only mode, so
    // the typing goes into the editor.
    pressInTree(harness, Qt::Key_End);
    harness.form().mnu_LockClick();
    harness.typeInEditor(QStringLiteral(" и ещё"));
    // Clicking another record stores the typing, so the stored contents can be compared below.
    harness.click(harness.record(0));

    QCOMPARE(storedWords(harness.content(harness.record(RecordCount - 1))),
             recordWords(RecordCount - 1) + QStringLiteral(" и ещё"));
    QCOMPARE(harness.content(left), leftBefore);
}

void TestEditingLoop::rightClickShowsTheNodeThenOpensTheMenu() {
    RecordHarness harness;
    QVERIFY(harness.openSection(manyRecords()));
    QMenu& menu = *harness.widgets().PopupMenu_TreeView;
    // Unstored typing on record 0 must be stored when the right-click moves to record 2.
    harness.clickAndEdit(harness.record(0));
    harness.typeInEditor(QStringLiteral(" дописано"));

    rightClick(harness, harness.record(2));

    QCOMPARE(harness.widgets().TreeView1->currentItem(), harness.record(2));
    QCOMPARE(harness.form().document().currentNode, harness.record(2));
    QCOMPARE(shownText(harness), recordWords(2));
    QVERIFY(storedWords(harness.content(harness.record(0))).contains(QStringLiteral("дописано")));
    // Waits, because the menu can appear after the event has been delivered.
    QTRY_VERIFY(menu.isVisible());
    menu.hide();

    // On the shown record the menu opens without showing it again.
    harness.form().mnu_LockClick();
    harness.typeInEditor(QStringLiteral(" правка"));
    rightClick(harness, harness.record(2));
    QVERIFY(shownText(harness).endsWith(QStringLiteral("правка")));
    QVERIFY(harness.widgets().RichEdit_Content->isEditable());
    QTRY_VERIFY(menu.isVisible());
    menu.hide();
}

void TestEditingLoop::refusedStoreKeepsTheSelectionOnTheShownRecord_data() {
    QTest::addColumn<QString>("move");
    QTest::newRow("click") << "click";
    QTest::newRow("arrow key") << "key";
    QTest::newRow("right-click") << "right-click";
}

// The encrypted record's password was not given, so its edits cannot be stored: the highlight stays
// on it, with the edits still in the editor; only read-only mode lets the user leave.
void TestEditingLoop::refusedStoreKeepsTheSelectionOnTheShownRecord() {
    QFETCH(QString, move);
    RecordHarness harness;
    QVERIFY(harness.openSection(manyRecords()));
    RecordTree& tree = *harness.widgets().TreeView1;
    // Child 41 is the encrypted record and child 40 is the record just above it, which the Up
    // arrow also reaches.
    const TreeNode locked = harness.section()->child(RecordCount + 1);
    const TreeNode neighbour = harness.section()->child(RecordCount);
    editClosedEncryptedRecord(harness, locked);
    const QString edited = shownText(harness);
    const QString stored = harness.content(locked);

    if (move == "click") harness.click(neighbour);
    if (move == "key") pressInTree(harness, Qt::Key_Up);
    if (move == "right-click") rightClick(harness, neighbour);

    // Each kind of move gives one message and nothing else: no password prompt and no context
    // menu.
    QCOMPARE(harness.dialogs.transcript(), QStringList{"plain string0038"});
    QCOMPARE(tree.currentItem(), locked);
    QCOMPARE(tree.selectionModel()->selectedIndexes(), QModelIndexList{locked->index()});
    QCOMPARE(harness.form().document().currentNode, locked);
    QCOMPARE(shownText(harness), edited);
    QCOMPARE(harness.content(locked), stored);
    QVERIFY(!harness.widgets().PopupMenu_TreeView->isVisible());

    // After the lock command the record is no longer edited, so leaving it works and shows no
    // second message.
    harness.form().mnu_LockClick();
    harness.click(neighbour);
    QCOMPARE(harness.form().document().currentNode, neighbour);
    QCOMPARE(harness.dialogs.transcript().size(), 1);
}

void TestEditingLoop::readOnlyModeKeepsWhatWasTyped_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("save") << "save";
    QTest::newRow("another record") << "click";
    QTest::newRow("the tool button") << "button";
}

// Going back to read-only mode stores the record first: a read-only record is never stored, so the
// typing would otherwise be lost to the next save or switch, and to the recovery copy.
void TestEditingLoop::readOnlyModeKeepsWhatWasTyped() {
    QFETCH(QString, then);
    RecordHarness harness;
    QVERIFY(harness.openSection(manyRecords()));
    TMainForm& form = harness.form();
    harness.clickAndEdit(harness.record(3));
    harness.typeInEditor(QStringLiteral(" дописано"));

    // The menu command and the tool button must both store the record before the editor turns
    // read-only.
    if (then == "button")
        harness.widgets().LockButton->click();
    else
        form.mnu_LockClick();
    QVERIFY(harness.widgets().RichEdit_Content->isReadOnly());
    QVERIFY(harness.widgets().LockButton->isChecked());
    if (then == "save") QVERIFY(form.SaveDocument(false));
    if (then == "click") harness.click(harness.record(5));

    QCOMPARE(storedWords(harness.content(harness.record(3))), recordWords(3) + QStringLiteral(" дописано"));
    // Only the save clears the changed flag; the other paths leave the stored typing unsaved.
    QCOMPARE(form.IsDocumentChanged(), then != "save");
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

// A container's text is never stored: its editor takes no typing, while its tags are edited as a
// record's are.
void TestEditingLoop::containerTakesTypingOnlyInItsTags() {
    RecordHarness harness;
    QVERIFY(harness.openSection(manyRecords()));
    TMainForm& form = harness.form();
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    harness.clickAndEdit(harness.record(0));
    // Leaves record 0 for the section container, which becomes the current node.
    harness.click(harness.section());
    QCOMPARE(form.document().currentNode, harness.section());

    // The lock command is given before typing, yet the container's editor must still take none of
    // it.
    form.mnu_LockClick();
    harness.typeInEditor(QStringLiteral("набрано"));
    harness.typeTag(1, QStringLiteral("раздел"));

    QVERIFY(!editor.toPlainText().contains(QStringLiteral("набрано")));
    QVERIFY(!editor.isEditable());
    // The record-kind panel is empty for a container and shows message string0033 once a record is
    // shown again.
    QCOMPARE(harness.widgets().StatusBar1->panelText(PanelStatusBar::RecordKindPanel), QString());
    harness.click(harness.record(0));
    // The tag typed on the container is stored when another record is clicked.
    QCOMPARE(harness.attribute(harness.section(), QStringLiteral("tag1")), QStringLiteral("раздел"));
    QVERIFY(editor.isEnabled());
    QCOMPARE(harness.widgets().StatusBar1->panelText(PanelStatusBar::RecordKindPanel),
             Messages::text(QStringLiteral("string0033")));
}

// Esc on the save question of the document being replaced keeps it, and opens nothing.
void TestEditingLoop::openingAnotherDocumentWaitsForTheCloseQuestion() {
    RecordHarness harness;
    QVERIFY(harness.openSection(manyRecords()));
    const QString other = writeDocument(harness.path(QStringLiteral("other.scv")), templateXml());
    harness.clickAndEdit(harness.record(0));
    harness.typeInEditor(QStringLiteral(" не потерять"));
    // Answer::Closed plays Esc on the save question, and the same answer is used again for New
    // Document below.
    harness.dialogs.answer(Answer::Closed);

    harness.form().OpenDocumentFile(other);

    QCOMPARE(harness.dialogs.transcript(), QStringList{"ask confirmation string0037"});
    QVERIFY(harness.dialogs.scriptFinished());
    // The open document stays, with its typing in the editor and its changed flag still set.
    QCOMPARE(harness.form().document().currentFileName, harness.path(QStringLiteral("records.scv")));
    QVERIFY(shownText(harness).endsWith(QStringLiteral("не потерять")));
    QVERIFY(harness.form().IsDocumentChanged());

    harness.dialogs.answer(Answer::Closed);
    harness.form().mnu_NewDocumentClick();
    QCOMPARE(harness.form().document().currentFileName, harness.path(QStringLiteral("records.scv")));
}

void TestEditingLoop::noDocumentTakesNoTyping_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("at start") << "start";
    QTest::newRow("after Close File") << "closed";
    QTest::newRow("after a failed open") << "failed open";
}

void TestEditingLoop::noDocumentTakesNoTyping() {
    QFETCH(QString, when);
    RecordHarness harness;
    // The other rows start from a document that was saved and put back into read-only mode, so
    // closing it asks no question.
    if (when == "start") {
        QVERIFY(harness.showForm());
    } else {
        QVERIFY(harness.openSection(manyRecords()));
        harness.clickAndEdit(harness.record(3));
        harness.form().mnu_PanelTagsClick();
        QCOMPARE(harness.widgets().PanelTags->field(1)->text(), QStringLiteral("4"));
        harness.form().mnu_SaveClick();
        harness.form().mnu_LockClick();
    }
    if (when == "closed") harness.form().mnu_CloseFileClick();
    if (when == "failed open") {
        // A Yes is queued for any question the failed open asks. The transcript is cleared so the
        // empty-transcript check below covers only the steps that follow.
        harness.dialogs.answer(Answer::Yes);
        harness.form().OpenDocumentFile(writeFileBytes(harness.path(QStringLiteral("bad.scv")), "garbage"));
        harness.dialogs.forgetTranscript();
    }
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    const TagPanel& tags = *harness.widgets().PanelTags;

    QVERIFY(!harness.form().document().isOpen());
    QCOMPARE(editor.toPlainText(), QString());
    QVERIFY(!editor.isEditable());
    // Even after the lock command, no document means the editor stays read-only.
    harness.form().mnu_LockClick();
    QVERIFY(!editor.isEditable());
    harness.typeInEditor(QStringLiteral("пропадёт"));
    QCOMPARE(editor.toPlainText(), QString());
    // Every tag field, from 1 to TagCount, must be empty and disabled.
    for (int number = 1; number <= TagPanel::TagCount; ++number) {
        QCOMPARE(tags.field(number)->text(), QString());
        QVERIFY(!tags.field(number)->isEnabled());
    }
    QVERIFY(harness.dialogs.transcript().isEmpty());

    // A document and a shown record make both usable again.
    QVERIFY(harness.openDocument(
        writeDocument(harness.path(QStringLiteral("again.scv")), sectionDocument(manyRecords()))));
    harness.clickAndEdit(harness.record(0));
    QVERIFY(editor.isEditable());
    QVERIFY(tags.field(1)->isEnabled());
    QCOMPARE(tags.field(1)->text(), QStringLiteral("1"));
}

void TestEditingLoop::openLabelEditIsKeptBy_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Save") << "save";
    QTest::newRow("Close File, answering Yes") << "close";
    QTest::newRow("opening another document, answering Yes") << "open";
    QTest::newRow("closing the window, answering Yes twice") << "exit";
}

// F2 and typing, then the command without Enter: the typed title is confirmed and saved.
void TestEditingLoop::openLabelEditIsKeptBy() {
    QFETCH(QString, command);
    RecordHarness harness;
    QVERIFY(harness.openSection(manyRecords()));
    RecordTree& tree = *harness.widgets().TreeView1;
    const QString fileName = harness.path(QStringLiteral("records.scv"));
    const QString other = writeDocument(harness.path(QStringLiteral("other.scv")), templateXml());
    harness.click(harness.record(1));
    // F2 opens the label editor as a QLineEdit inside the tree; its text is set without pressing
    // Enter.
    pressInTree(harness, Qt::Key_F2);
    auto* line = tree.findChild<QLineEdit*>();
    QVERIFY(line);
    line->setText(QStringLiteral("Новое имя"));

    if (command == "save") harness.form().mnu_SaveClick();
    if (command == "close") {
        harness.dialogs.answer(Answer::Yes);
        harness.form().mnu_CloseFileClick();
    }
    if (command == "open") {
        // Opening another document and closing the window each take two replies, Close File one.
        // scriptFinished() below checks that every reply was used.
        harness.dialogs.answer(Answer::Yes).answer(Answer::Yes);
        harness.form().OpenDocumentFile(other);
    }
    if (command == "exit") {
        harness.dialogs.answer(Answer::Yes).answer(Answer::Yes);
        harness.form().mnu_ExitClick();
    }

    // Reads the file on disk, so the title must have been committed before it was written.
    QVERIFY(savedXml(fileName).contains("title=\"Новое имя\""));
    QVERIFY(harness.dialogs.scriptFinished());
    // Waits, because the line edit can go away after the command returns.
    QTRY_VERIFY(!tree.findChild<QLineEdit*>());
}

void TestEditingLoop::shownRecordStartsAtItsBeginning_data() {
    QTest::addColumn<QString>("zoom");
    QTest::newRow("100%") << "100%";
    QTest::newRow("200%") << "200%";
    QTest::newRow("50%") << "50%";
}

void TestEditingLoop::shownRecordStartsAtItsBeginning() {
    QFETCH(QString, zoom);
    QStringList lines;
    // Three hundred lines joined by RTF paragraph marks, long enough to need scrolling.
    for (int i = 0; i < 300; ++i) lines << QStringLiteral("Строка %1").arg(i + 1);
    RecordHarness harness;
    QVERIFY(
        harness.openSection(itemXml(QStringLiteral("Длинная"), QString(), rtfText(lines.join("\\par "))) +
                            itemXml(QStringLiteral("Короткая"), QString(), rtfText(QStringLiteral("x")))));
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    // The zoom is changed while the short record is shown, and then the long one must open at its
    // top.
    harness.click(harness.record(1));
    chooseZoom(harness, zoom);

    harness.click(harness.record(0));
    QCOMPARE(editor.textCursor().position(), 0);
    QCOMPARE(editor.verticalScrollBar()->value(), 0);

    harness.form().mnu_LockClick();
    // Typing after the lock command must go to position 0, in front of the first line.
    QTest::keyClicks(&editor, QStringLiteral("A"));
    QVERIFY(editor.toPlainText().startsWith(QStringLiteral("AСтрока 1")));
}

// A title of megabytes is drawn and measured from its beginning only; the node and the document keep
// it whole, and switching records around it stays usable.
void TestEditingLoop::hugeTitleIsDrawnShortButKeptWhole() {
    // 5 * 1024 * 1024 characters, far more than the delegate draws.
    const QString huge = QStringLiteral("Ж").repeated(5 * 1024 * 1024);
    RecordHarness harness;
    QVERIFY(harness.openSection(itemXml(huge, QString(), rtfText(QStringLiteral("огромное имя"))) +
                                itemXml(QStringLiteral("Обычная"), QString(), rtfText(QStringLiteral("x")))));
    RecordTree& tree = *harness.widgets().TreeView1;
    const auto* labels = static_cast<const NodeLabelDelegate*>(tree.itemDelegate());

    const QString drawn = labels->displayText(huge, QLocale());
    // The drawn text is the title's first MaxDrawnLength characters plus one more character, which
    // chopped(1) removes before the prefix check.
    QCOMPARE(drawn.size(), NodeLabelDelegate::MaxDrawnLength + 1);
    QVERIFY(huge.startsWith(drawn.chopped(1)));
    // The first child of the first top-level item, that is, the record with the huge title.
    const QModelIndex hugeNode = tree.model()->index(0, 0, tree.model()->index(0, 0));
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    // The size hint must be measured from the shortened text; the bound only checks that it stays
    // small.
    QVERIFY(labels->sizeHint(option, hugeNode).width() < 100000);

    // Switching away and back must still show the record and leave its title whole, both in the
    // node and in the document.
    harness.click(harness.record(0));
    harness.click(harness.record(1));
    harness.click(harness.record(0));
    QCOMPARE(shownText(harness), QStringLiteral("огромное имя"));
    QCOMPARE(harness.record(0)->text(0), huge);
    QCOMPARE(harness.attribute(harness.record(0), "title"), huge);
}

QTEST_MAIN(TestEditingLoop)
#include "tst_editingloop.moc"
