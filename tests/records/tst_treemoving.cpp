/*
 * Drives the tree's move commands through the tree's popup menu in a test window and checks the
 * tree, the document and the editor afterwards. Each case opens the shared test outline, picks a
 * node by its slash path and runs a command by its action name. An expected outline equal to the
 * opened one marks a move that must do nothing. Row names show that open subsections appear as
 * "/1+" and closed or empty ones as "/0".
 */
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "app/main_form_fixture.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "app/tree_document_fixture.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// The outline of the freshly opened test document, used as the expected result wherever a move
// must change nothing.
const QString Opened = treeTestOutline();
const QString Up = QStringLiteral("mnu_tree_MoveUp");
const QString Down = QStringLiteral("mnu_tree_MoveDown");
const QString LevelUp = QStringLiteral("mnu_tree_MoveUpLevel");
const QString LevelDown = QStringLiteral("mnu_tree_MoveDownLevel");

// Looks the action up by object name among the popup menu's children, so each test runs the same
// path a user's menu click does.
void runMenuCommand(const MainFormHarness& harness, const QString& name) {
    harness.widgets().PopupMenu_TreeView->findChild<QAction*>(name)->trigger();
}

}  // namespace

class TestTreeMoving : public QObject {
    Q_OBJECT

private slots:
    void move_data();
    void move();
    void downThenUpRestoresOrder_data();
    void downThenUpRestoresOrder();
    void movedShownRecordReceivesItsEdits_data();
    void movedShownRecordReceivesItsEdits();
};

// A move up or down swaps the node with its neighbour. A level up puts it before its parent within
// the grandparent, so "A/A1/a12" lands ahead of A1 among A's children. A level down makes it the
// first child of the next sibling, so "A/a3" goes in front of a41 inside A4. Both level moves need
// that target to be a subsection.
void TestTreeMoving::move_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("outline");

    QTest::newRow("up on the first does nothing") << Up << "A/A1/a11" << Opened;
    QTest::newRow("up on the top level's first does nothing") << Up << "A" << Opened;
    QTest::newRow("down on the last does nothing") << Down << "A/A4" << Opened;
    QTest::newRow("down on the top level's last does nothing") << Down << "C" << Opened;
    QTest::newRow("up a record")
        << Up << "A/A1/a12"
        << "A/1+(A1/1+(a12/2 a11/2 A13/0(a131/2)) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0";
    QTest::newRow("up an open subsection keeps it open")
        << Up << "A/A4"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0 A4/1+(a41/2) a3/2) B/0(b1/2) T/2 C/0";
    QTest::newRow("up on the top level")
        << Up << "T"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0 a3/2 A4/1+(a41/2)) T/2 B/0(b1/2) C/0";
    QTest::newRow("down moves the neighbour")
        << Down << "A/A1/a11"
        << "A/1+(A1/1+(a12/2 a11/2 A13/0(a131/2)) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0";
    QTest::newRow("down an open subsection")
        << Down << "A/A1"
        << "A/1+(A2/0 A1/1+(a11/2 a12/2 A13/0(a131/2)) a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0";
    QTest::newRow("level up from the third level")
        << LevelUp << "A/A1/a12"
        << "A/1+(a12/2 A1/1+(a11/2 A13/0(a131/2)) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0";
    // a131 is A13's only child, so A13 stays in the outline, now as an empty "/0".
    QTest::newRow("level up from the fourth level")
        << LevelUp << "A/A1/A13/a131"
        << "A/1+(A1/1+(a131/2 a11/2 a12/2 A13/0) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0";
    QTest::newRow("level up closes the emptied parent")
        << LevelUp << "A/A4/a41"
        << "A/1+(a41/2 A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0 a3/2 A4/0) B/0(b1/2) T/2 C/0";
    // A second-level node would have to leave its top-level section, and the rows expect that to
    // be refused.
    QTest::newRow("level up from the second level does nothing") << LevelUp << "A/A1" << Opened;
    QTest::newRow("level up from the top level does nothing") << LevelUp << "B" << Opened;
    QTest::newRow("level down onto a record does nothing") << LevelDown << "A/A1/a11" << Opened;
    QTest::newRow("level down onto an empty subsection does nothing") << LevelDown << "A/A1" << Opened;
    QTest::newRow("level down from the last does nothing") << LevelDown << "A/A4" << Opened;
    QTest::newRow("level down into an open subsection")
        << LevelDown << "A/a3"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0 A4/1+(a3/2 a41/2)) B/0(b1/2) T/2 C/0";
    // A13 was closed before the move, and it shows as "/1+" afterwards.
    QTest::newRow("level down opens a closed subsection")
        << LevelDown << "A/A1/a12"
        << "A/1+(A1/1+(a11/2 A13/1+(a12/2 a131/2)) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0";
    QTest::newRow("level down on the top level")
        << LevelDown << "A"
        << "B/1+(A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0 a3/2 A4/1+(a41/2)) b1/2) T/2 C/0";
    QTest::newRow("level down on the top level onto a record does nothing") << LevelDown << "B" << Opened;
    QTest::newRow("level down on the top level onto an empty section does nothing")
        << LevelDown << "T" << Opened;
}

// The node and its element move together; the selection stays on the node, no record switch runs
// and the editor keeps showing its record.
void TestTreeMoving::move() {
    QFETCH(QString, command);
    QFETCH(QString, path);
    QFETCH(QString, outline);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    TMainForm& form = harness.form();
    RecordTree& tree = *harness.widgets().TreeView1;
    // a11 is shown first, so the later checks can see that the editor keeps showing "text a11"
    // whichever node is moved.
    clickNode(harness, QStringLiteral("A/A1/a11"));
    TreeNode shown = form.document().currentNode;
    TreeNode node = nodeAt(tree, path);
    tree.setCurrentItem(node);
    // The spy is made after the selection is set, so it counts only changes caused by the command.
    QSignalSpy selectionChanges(&tree, &RecordTree::currentItemChanged);
    // The menu offers the move only where it changes something.
    QMenu& menu = *harness.widgets().PopupMenu_TreeView;
    // The menu updates its actions when it is about to show. The enabled state must match whether
    // the move changes the outline, and aboutToHide closes the cycle before the command runs.
    emit menu.aboutToShow();
    QCOMPARE(menu.findChild<QAction*>(command)->isEnabled(), outline != Opened);
    emit menu.aboutToHide();

    runMenuCommand(harness, command);

    QCOMPARE(treeOutline(tree), outline);
    verifyTreeMirrorsDocument(harness);
    QCOMPARE(tree.currentItem(), node);
    QVERIFY(node->isSelected());
    QCOMPARE(selectionChanges.size(), 0);
    QCOMPARE(form.document().currentNode, shown);
    QCOMPARE(harness.widgets().RichEdit_Content->toPlainText(), QStringLiteral("text a11"));
    // The document counts as changed exactly when the outline changed.
    QCOMPARE(form.IsDocumentChanged(), outline != Opened);
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

void TestTreeMoving::downThenUpRestoresOrder_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("record") << "A/A1/a11";
    QTest::newRow("open subsection") << "A/A1";
    QTest::newRow("top-level section") << "A";
    QTest::newRow("top-level record") << "T";
}

// Every path has a next sibling, so Down always moves it. Up on the same, still selected node then
// has to undo that swap.
void TestTreeMoving::downThenUpRestoresOrder() {
    QFETCH(QString, path);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    RecordTree& tree = *harness.widgets().TreeView1;
    tree.setCurrentItem(nodeAt(tree, path));

    runMenuCommand(harness, Down);
    // This guards against a Down that did nothing, which would make the round trip pass trivially.
    QVERIFY(treeOutline(tree) != Opened);
    runMenuCommand(harness, Up);

    QCOMPARE(treeOutline(tree), Opened);
    // After the round trip the document must hold its saved text again and count as unchanged.
    QVERIFY(harness.form().document().holdsSavedText());
    QVERIFY(!harness.form().IsDocumentChanged());
}

void TestTreeMoving::movedShownRecordReceivesItsEdits_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("up") << Up;
    QTest::newRow("down") << Down;
    QTest::newRow("level up") << LevelUp;
    QTest::newRow("level down") << LevelDown;
}

// Moving is no record switch: the record stays shown and editable. Its edits are stored before it
// moves, as before any tree command, so that undoing the move leaves them; they land in the moved
// element, wherever it now stands.
void TestTreeMoving::movedShownRecordReceivesItsEdits() {
    QFETCH(QString, command);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    TMainForm& form = harness.form();
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    // a12 has a neighbour above and below and a subsection after it, so each of the four commands
    // moves it.
    clickNode(harness, QStringLiteral("A/A1/a12"));
    TreeNode shown = form.document().currentNode;
    const pugi::xml_node element = shown->element();
    // After this call the editor takes the typed text, and the test expects it to be writable
    // still once the move is done.
    form.mnu_LockClick();
    editor.setPlainText(QStringLiteral("Правка перемещённой записи"));
    // The text is kept in the form the document stores, so it can be compared with the element's
    // content directly.
    const QString edited = storedRecordText(editor.recordBytes());

    runMenuCommand(harness, command);

    QCOMPARE(treeOutline(*harness.widgets().TreeView1) == Opened, false);
    QCOMPARE(form.document().currentNode, shown);
    QVERIFY(!editor.isReadOnly());
    QCOMPARE(FindContentInXMLData(form.document().XMLData, element), edited);

    // Switching records makes the shown record get stored again. The checks after this make sure
    // the edit stays in the same element, once only, with a date attribute set.
    clickNode(harness, QStringLiteral("A/A4/a41"));

    QCOMPARE(FindContentInXMLData(form.document().XMLData, element), edited);
    QVERIFY(element.attribute("date"));
    QCOMPARE(form.document().XMLData.xmlText().count(edited.toUtf8()), 1);
    QCOMPARE(editor.toPlainText(), QStringLiteral("text a41"));
    verifyTreeMirrorsDocument(harness);
}

QTEST_MAIN(TestTreeMoving)
#include "tst_treemoving.moc"
