// Every tree command is a step the Edit menu takes back and makes again while the tree has the focus:
// the document comes back byte for byte, and at the saved state it counts as unchanged.
#include "app/main_form_fixture.h"
#include "app/tree_document_fixture.h"
#include "editor/RecordEditor.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TagPanel.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace scrivora;
using namespace scrivora::testing;

using Command = std::function<void(MainFormHarness&)>;
Q_DECLARE_METATYPE(Command)

namespace {

QByteArray xmlOf(const MainFormHarness& harness) {
    return harness.form().document().XMLData.xmlText();
}

// The window is made active so that its keys and the tree's focus behave as for a user.
void focusTree(MainFormHarness& harness) {
    TMainForm& form = harness.form();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    harness.widgets().TreeView1->setFocus();
    QVERIFY(harness.widgets().TreeView1->hasFocus());
}

Command onNode(const QString& path, void (TMainForm::*command)(), QList<Answer> answers = {}) {
    return [=](MainFormHarness& harness) {
        harness.widgets().TreeView1->setCurrentItem(nodeAt(*harness.widgets().TreeView1, path));
        for (const Answer answer : answers) harness.dialogs.answer(answer);
        (harness.form().*command)();
    };
}

}  // namespace

class TestTreeUndo : public QObject {
    Q_OBJECT

private slots:
    void undoAndRedo_data();
    void undoAndRedo();
    void undoneDeleteComesBackAsItWas();
    void undoFollowsTheFocus();
    void undoShowsTheRecordAsStored();
    void undoneDeleteKeepsTheTyping();
    void undoShowsTheHighlightedNode();
};

void TestTreeUndo::undoAndRedo_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("caption");
    const Answer yes = Answer::Yes;
    QTest::newRow("add a record") << onNode("A/A1/a11", &TMainForm::mnu_tree_AddElementClick, {yes})
                                  << "Отменить добавление";
    QTest::newRow("add a subsection") << onNode("A/A1", &TMainForm::mnu_tree_AddInsideElementClick, {Answer::No})
                                      << "Отменить добавление";
    QTest::newRow("rename with the date") << onNode("A/A4", &TMainForm::mnu_tree_InsertDateTimeClick)
                                          << "Отменить переименование";
    QTest::newRow("rename") << Command([](MainFormHarness& harness) {
        TreeNode node = nodeAt(*harness.widgets().TreeView1, QStringLiteral("B/b1"));
        node->setText(0, QStringLiteral("Ёлка"));
        harness.form().TreeView1Edited(node, QStringLiteral("Ёлка"));
    }) << "Отменить переименование";
    QTest::newRow("delete a record") << onNode("A/a3", &TMainForm::mnu_tree_DeleteElementClick, {yes})
                                     << "Отменить удаление";
    QTest::newRow("delete a container with children")
        << onNode("A/A1", &TMainForm::mnu_tree_DeleteElementClick, {yes, yes}) << "Отменить удаление";
    QTest::newRow("delete the shown record") << onNode("A/A1/a11", &TMainForm::mnu_tree_DeleteElementClick, {yes})
                                             << "Отменить удаление";
    QTest::newRow("move up") << onNode("A/A1/a12", &TMainForm::mnu_tree_MoveUpClick) << "Отменить перемещение";
    QTest::newRow("move down") << onNode("A/A1", &TMainForm::mnu_tree_MoveDownClick) << "Отменить перемещение";
    QTest::newRow("move a level up") << onNode("A/A1/a12", &TMainForm::mnu_tree_MoveUpLevelClick)
                                     << "Отменить перемещение";
    QTest::newRow("move a level down") << onNode("A/a3", &TMainForm::mnu_tree_MoveDownLevelClick)
                                       << "Отменить перемещение";
    QTest::newRow("tags") << Command([](MainFormHarness& harness) {
        harness.form().mnu_LockClick();
        harness.widgets().PanelTags->field(2)->setText(QStringLiteral("  метка "));
        harness.form().TreeView1Changing(true);
    }) << "Отменить изменение меток";
    QTest::newRow("record encryption") << Command([](MainFormHarness& harness) {
        // Twice to encrypt, once more to show the record again when the encryption is redone.
        harness.dialogs.type(QStringLiteral("пароль")).type(QStringLiteral("пароль")).type(QStringLiteral("пароль"));
        harness.form().mnu_tree_CryptRecordClick();
    }) << "Отменить шифрование записи";
}

// Done, undone and done again from the Edit menu with the tree focused.
void TestTreeUndo::undoAndRedo() {
    QFETCH(Command, command);
    QFETCH(QString, caption);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    clickNode(harness, QStringLiteral("A/A1/a11"));
    focusTree(harness);
    const MainFormWidgets& w = harness.widgets();
    const QByteArray before = xmlOf(harness);
    const QString outline = treeOutline(*w.TreeView1);
    QVERIFY(!w.mnu_Undo->isEnabled());

    command(harness);
    const QByteArray after = xmlOf(harness);
    const QString changedOutline = treeOutline(*w.TreeView1);
    QVERIFY(after != before);
    QCOMPARE(w.mnu_Undo->text(), caption);
    QCOMPARE(w.UndoButton->toolTip(), caption);

    w.mnu_Undo->trigger();
    QCOMPARE(xmlOf(harness), before);
    QCOMPARE(treeOutline(*w.TreeView1), outline);
    verifyTreeMirrorsDocument(harness);
    QVERIFY(!harness.form().IsDocumentChanged());
    QCOMPARE(w.mnu_Redo->text(), QString(caption).replace(QStringLiteral("Отменить"), QStringLiteral("Вернуть")));

    w.mnu_Redo->trigger();
    QCOMPARE(xmlOf(harness), after);
    QCOMPARE(treeOutline(*w.TreeView1), changedOutline);
    verifyTreeMirrorsDocument(harness);
    QVERIFY(harness.form().IsDocumentChanged());
    QVERIFY(harness.dialogs.scriptFinished());
}

// A deleted container comes back open as it was, inside as well, with the selection on it and its
// text shown; the shown record was forgotten with it.
void TestTreeUndo::undoneDeleteComesBackAsItWas() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    const MainFormWidgets& w = harness.widgets();
    RecordTree& tree = *w.TreeView1;
    nodeAt(tree, QStringLiteral("A/A1/A13"))->setExpanded(true);
    clickNode(harness, QStringLiteral("A/A1/A13/a131"));
    clickNode(harness, QStringLiteral("A/A1"));
    const QString outline = treeOutline(tree);
    focusTree(harness);
    harness.dialogs.answer(Answer::Yes).answer(Answer::Yes);
    harness.form().mnu_tree_DeleteElementClick();
    QVERIFY(!nodeAt(tree, QStringLiteral("A/A1")));
    QCOMPARE(harness.form().document().currentNode, nullptr);

    QTest::keyClick(&tree, Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(treeOutline(tree), outline);
    TreeNode restored = nodeAt(tree, QStringLiteral("A/A1"));
    QCOMPARE(tree.currentItem(), restored);
    QCOMPARE(harness.form().document().currentNode, restored);
    QVERIFY(!harness.form().IsDocumentChanged());
    QTest::keyClick(&tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!nodeAt(tree, QStringLiteral("A/A1")));
    QTest::keyClick(&tree, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!nodeAt(tree, QStringLiteral("A/A1")));
    QTest::keyClick(&tree, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(tree.currentItem(), nodeAt(tree, QStringLiteral("A/A1")));
}

// With the editor focused, the menu and keys are the editor's: its text is undone, the document's
// steps are left alone, and the captions are the plain ones.
void TestTreeUndo::undoFollowsTheFocus() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    const MainFormWidgets& w = harness.widgets();
    focusTree(harness);
    harness.dialogs.answer(Answer::Yes);
    onNode("A/a3", &TMainForm::mnu_tree_DeleteElementClick)(harness);
    QCOMPARE(w.mnu_Undo->text(), QStringLiteral("Отменить удаление"));
    harness.editFirstRecord();
    RecordEditor& editor = *w.RichEdit_Content;
    editor.setFocus();
    QVERIFY(editor.hasFocus());
    QCOMPARE(w.mnu_Undo->text(), QStringLiteral("Отменить"));
    QVERIFY(w.mnu_Undo->isEnabled());
    QTest::keyClicks(&editor, QStringLiteral("xyz"));
    const QByteArray deleted = xmlOf(harness);

    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    w.UndoButton->click();
    w.mnu_Undo->trigger();

    QVERIFY(!editor.toPlainText().contains(QStringLiteral("xyz")));
    QCOMPARE(xmlOf(harness), deleted);
    QVERIFY(!nodeAt(*w.TreeView1, QStringLiteral("A/a3")));
}

// Edits not stored yet are stored before a tree undo, as before any tree command: they are then the
// latest step, which the undo takes back, and the editor shows the record as the document holds it.
void TestTreeUndo::undoShowsTheRecordAsStored() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    const MainFormWidgets& w = harness.widgets();
    onNode(QStringLiteral("T"), &TMainForm::mnu_tree_InsertDateTimeClick)(harness);
    harness.editFirstRecord();
    RecordEditor& editor = *w.RichEdit_Content;
    const QString shown = editor.toPlainText();
    editor.setFocus();
    QTest::keyClicks(&editor, QStringLiteral("xyz"));
    const QString edited = editor.toPlainText();
    focusTree(harness);
    QCOMPARE(w.mnu_Undo->text(), QStringLiteral("Отменить переименование"));

    w.mnu_Undo->trigger();
    QCOMPARE(editor.toPlainText(), shown);
    QCOMPARE(w.mnu_Undo->text(), QStringLiteral("Отменить переименование"));
    QCOMPARE(w.mnu_Redo->text(), QStringLiteral("Вернуть изменение текста записи"));
    w.UndoButton->click();
    QVERIFY(!harness.form().IsDocumentChanged());
    QVERIFY(!w.UndoButton->isEnabled());

    w.RedoButton->click();
    w.RedoButton->click();
    QCOMPARE(editor.toPlainText(), edited);
    QVERIFY(harness.form().IsDocumentChanged());
}

// The typing is stored before the deletion, as a step of its own: the record comes back with it.
void TestTreeUndo::undoneDeleteKeepsTheTyping() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    const MainFormWidgets& w = harness.widgets();
    RecordTree& tree = *w.TreeView1;
    harness.editFirstRecord();
    RecordEditor& editor = *w.RichEdit_Content;
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral(" typed"));
    focusTree(harness);
    harness.dialogs.answer(Answer::Yes);
    harness.form().mnu_tree_DeleteElementClick();
    QVERIFY(!nodeAt(tree, QStringLiteral("A/A1/a11")));

    w.mnu_Undo->trigger();

    TreeNode restored = nodeAt(tree, QStringLiteral("A/A1/a11"));
    QVERIFY(restored);
    QCOMPARE(harness.form().document().currentNode, restored);
    QCOMPARE(editor.toPlainText(), QStringLiteral("text a11 typed"));
    QVERIFY(xmlOf(harness).contains("text a11 typed"));
    QCOMPARE(w.mnu_Undo->text(), QStringLiteral("Отменить изменение текста записи"));
}

// A node highlighted without its record shown (the press that began a drag selects it) has its record
// shown by the next step taken back or made again.
void TestTreeUndo::undoShowsTheHighlightedNode() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    const MainFormWidgets& w = harness.widgets();
    RecordTree& tree = *w.TreeView1;
    clickNode(harness, QStringLiteral("A/A1/a11"));
    onNode(QStringLiteral("A/a3"), &TMainForm::mnu_tree_MoveUpClick)(harness);
    focusTree(harness);

    w.mnu_Undo->trigger();
    QCOMPARE(tree.currentItem(), nodeAt(tree, QStringLiteral("A/a3")));
    QCOMPARE(harness.form().document().currentNode, tree.currentItem());
    QCOMPARE(w.RichEdit_Content->toPlainText(), QStringLiteral("text a3"));

    tree.setCurrentItem(nodeAt(tree, QStringLiteral("B/b1")));
    w.mnu_Redo->trigger();
    QCOMPARE(harness.form().document().currentNode, tree.currentItem());
    QCOMPARE(w.RichEdit_Content->toPlainText(), QStringLiteral("text b1"));
}

QTEST_MAIN(TestTreeUndo)
#include "tst_treeundo.moc"
