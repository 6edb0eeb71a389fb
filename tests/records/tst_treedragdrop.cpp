// A node dragged in the tree lands where the menu commands would put it, through the same model
// steps; where they could not put it, the drop is refused and nothing changes.
#include "app/document_files_fixture.h"
#include "app/main_form_fixture.h"
#include "app/tree_document_fixture.h"
#include "document/NodeAccess.h"
#include "editor/RecordEditor.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <memory>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

enum class Spot { On, Above, Below, Empty };

// Where on `target`'s row the pointer is when the node is dropped; Empty is below the last row.
QPoint pointAt(const RecordTree& tree, const QString& target, Spot spot) {
    if (spot == Spot::Empty) return {tree.viewport()->width() / 2, tree.viewport()->height() - 2};
    const QRect row = tree.visualItemRect(nodeAt(tree, target));
    const int y = spot == Spot::On ? row.center().y() : spot == Spot::Above ? row.top() + 1 : row.bottom() - 1;
    return {row.left() + 30, y};
}

// The drag as the view meets it: enter, a move to the spot, the drop. True when the move was taken.
// The node comes from `from`'s selection: by default the same tree's.
bool dragSelectedNode(RecordTree& tree, QPoint point, Qt::KeyboardModifiers modifiers,
                      const RecordTree* from = nullptr) {
    const std::unique_ptr<QMimeData> data = (from ? *from : tree).nodeDragData();
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(point, actions, data.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(point, actions, data.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(tree.viewport(), &move);
    const bool taken = move.isAccepted();
    QDropEvent drop(QPointF(point), actions, data.get(), Qt::LeftButton, modifiers);
    QApplication::sendEvent(tree.viewport(), &drop);
    return taken;
}

void runMenuCommand(MainFormHarness& harness, const QString& path, const QString& command) {
    RecordTree& tree = *harness.widgets().TreeView1;
    tree.setCurrentItem(nodeAt(tree, path));
    harness.widgets().PopupMenu_TreeView->findChild<QAction*>(command)->trigger();
}

}  // namespace

Q_DECLARE_METATYPE(Spot)

class TestTreeDragDrop : public QObject {
    Q_OBJECT

private slots:
    void dropDoesWhatTheMenuDoes_data();
    void dropDoesWhatTheMenuDoes();
    void shownRecordIsStoredFirst();
    void ctrlDropCopies();
    void nodeFromAnotherWindowIsRefused_data();
    void nodeFromAnotherWindowIsRefused();
    void droppedFilesOpenOnlyDocuments_data();
    void droppedFilesOpenOnlyDocuments();
};

void TestTreeDragDrop::dropDoesWhatTheMenuDoes_data() {
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<QStringList>("menu");  // the selected path and command of each menu step; none: refused

    const QString up = QStringLiteral("mnu_tree_MoveUp");
    const QString down = QStringLiteral("mnu_tree_MoveDown");
    QTest::newRow("onto a container: its last child")
        << "A/a3" << "A/A4" << Spot::On
        << QStringList{"A/a3", "mnu_tree_MoveDownLevel", "A/A4/a3", down};
    QTest::newRow("onto a closed container")
        << "A/A1/a12" << "A/A1/A13" << Spot::On
        << QStringList{"A/A1/a12", "mnu_tree_MoveDownLevel", "A/A1/A13/a12", down};
    QTest::newRow("above the previous sibling") << "A/A1/a12" << "A/A1/a11" << Spot::Above
                                                << QStringList{"A/A1/a12", up};
    QTest::newRow("below the next sibling") << "A/A1/a11" << "A/A1/a12" << Spot::Below
                                            << QStringList{"A/A1/a11", down};
    QTest::newRow("a level up, before the former parent")
        << "A/A1/A13/a131" << "A/A1/a11" << Spot::Above << QStringList{"A/A1/A13/a131", "mnu_tree_MoveUpLevel"};
    QTest::newRow("a section among the top level") << "B" << "A" << Spot::Above
                                                           << QStringList{"B", up};
    QTest::newRow("below the last top-level node") << "T" << "" << Spot::Empty << QStringList{"T", down};
    QTest::newRow("onto itself") << "A/A1" << "A/A1" << Spot::On << QStringList();
    QTest::newRow("beside itself") << "A/A1" << "A/A1" << Spot::Below << QStringList();
    QTest::newRow("onto its own descendant") << "A/A1" << "A/A1/A13" << Spot::On << QStringList();
    QTest::newRow("between its own children") << "A" << "A/A1/a12" << Spot::Above << QStringList();
    QTest::newRow("onto an empty container") << "A/a3" << "A/A2" << Spot::On << QStringList();
    QTest::newRow("onto a record") << "A/a3" << "A/A1/a11" << Spot::On << QStringList();
    QTest::newRow("up to the top level") << "B/b1" << "T" << Spot::Above << QStringList();
}

// The same document and tree as the menu commands give; a refused drop makes no step. The selection
// stays on the dragged node, which the press that began the drag selected, and its record is shown
// once the drag ends, dropped or refused: the highlighted node and the shown record are the same.
void TestTreeDragDrop::dropDoesWhatTheMenuDoes() {
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(Spot, spot);
    QFETCH(QStringList, menu);
    MainFormHarness byMenu;
    openTreeTestDocument(byMenu);
    // Selecting a node inside a closed one opens it, in both windows alike.
    byMenu.widgets().TreeView1->setCurrentItem(nodeAt(*byMenu.widgets().TreeView1, dragged));
    for (int i = 0; i < menu.size(); i += 2) runMenuCommand(byMenu, menu[i], menu[i + 1]);
    MainFormHarness byDrag;
    openTreeTestDocument(byDrag);
    clickNode(byDrag, QStringLiteral("A/A1/a11"));
    RecordTree& tree = *byDrag.widgets().TreeView1;
    DocumentState& document = byDrag.form().document();
    TreeNode shown = document.currentNode;
    TreeNode node = nodeAt(tree, dragged);
    tree.setCurrentItem(node);
    const int steps = document.model.undoStack().count();

    const bool taken = dragSelectedNode(tree, pointAt(tree, target, spot), Qt::NoModifier);

    QCOMPARE(taken, !menu.isEmpty());
    QCOMPARE(document.XMLData.xmlText(), byMenu.form().document().XMLData.xmlText());
    QCOMPARE(treeOutline(tree), treeOutline(*byMenu.widgets().TreeView1));
    verifyTreeMirrorsDocument(byDrag);
    QCOMPARE(document.model.undoStack().count(), menu.isEmpty() ? steps : steps + 1);
    QCOMPARE(tree.currentItem(), node);
    QCOMPARE(document.currentNode, node);
    QCOMPARE(FindContentInXMLData(document.XMLData, shown->element()), QStringLiteral("text a11"));
}

// Edits of the shown record are stored before the node moves, and the record stays in the editor.
void TestTreeDragDrop::shownRecordIsStoredFirst() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    harness.editFirstRecord();
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    QTest::keyClicks(&editor, QStringLiteral("edited "));
    RecordTree& tree = *harness.widgets().TreeView1;
    TreeNode shown = harness.form().document().currentNode;

    QVERIFY(dragSelectedNode(tree, pointAt(tree, QStringLiteral("A/A4"), Spot::On), Qt::NoModifier));

    QCOMPARE(pathOf(shown), QStringLiteral("A/A4/a11"));
    QCOMPARE(harness.form().document().currentNode, shown);
    QCOMPARE(editor.toPlainText(), QStringLiteral("edited text a11"));
    QVERIFY(editor.isEditable());
    QVERIFY(harness.form().document().XMLData.xmlText().contains("edited text a11"));
    QVERIFY(harness.form().IsDocumentChanged());
}

// Ctrl copies: the original stays, the copy lands where a move would have gone, with the same text.
void TestTreeDragDrop::ctrlDropCopies() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    RecordTree& tree = *harness.widgets().TreeView1;
    tree.setCurrentItem(nodeAt(tree, QStringLiteral("A/A4")));

    QVERIFY(dragSelectedNode(tree, pointAt(tree, QStringLiteral("B"), Spot::On), Qt::ControlModifier));

    QCOMPARE(treeOutline(tree),
             QStringLiteral("A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0 a3/2 A4/1+(a41/2)) "
                            "B/0(b1/2 A4/0(a41/2)) T/2 C/0"));
    verifyTreeMirrorsDocument(harness);
    QCOMPARE(tree.currentItem(), nodeAt(tree, QStringLiteral("A/A4")));
    QCOMPARE(harness.form().document().model.undoStack().undoText(), QStringLiteral("sStepCopy"));
    QVERIFY(!dragSelectedNode(tree, pointAt(tree, QStringLiteral("A/A4"), Spot::On), Qt::ControlModifier));
    QVERIFY(dragSelectedNode(tree, pointAt(tree, QStringLiteral("A/A4"), Spot::Above), Qt::ControlModifier));
    QCOMPARE(nodeAt(tree, QStringLiteral("A"))->childCount(), 5);
}

void TestTreeDragDrop::nodeFromAnotherWindowIsRefused_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("moved") << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("copied") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

// The dragged node is known only to the window it left: this window's own selected node must not be
// taken for it.
void TestTreeDragDrop::nodeFromAnotherWindowIsRefused() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    MainFormHarness other;
    openTreeTestDocument(other);
    RecordTree& otherTree = *other.widgets().TreeView1;
    otherTree.setCurrentItem(nodeAt(otherTree, QStringLiteral("B/b1")));
    MainFormHarness harness;
    openTreeTestDocument(harness);
    RecordTree& tree = *harness.widgets().TreeView1;
    clickNode(harness, QStringLiteral("A/a3"));
    DocumentState& document = harness.form().document();
    const QByteArray before = document.XMLData.xmlText();
    const QByteArray otherBefore = other.form().document().XMLData.xmlText();
    const QString outline = treeOutline(tree);

    QVERIFY(!dragSelectedNode(tree, pointAt(tree, QStringLiteral("A/A4"), Spot::On), modifiers, &otherTree));

    QCOMPARE(document.XMLData.xmlText(), before);
    QCOMPARE(document.model.undoStack().count(), 0);
    QCOMPARE(treeOutline(tree), outline);
    QCOMPARE(tree.currentItem(), nodeAt(tree, QStringLiteral("A/a3")));
    QCOMPARE(other.form().document().XMLData.xmlText(), otherBefore);
}

void TestTreeDragDrop::droppedFilesOpenOnlyDocuments_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a document opens") << "other.scv";
    QTest::newRow("any other file is left alone") << "notes.txt";
}

// Files from outside are no nodes: the tree leaves them to the window, which opens only documents.
void TestTreeDragDrop::droppedFilesOpenOnlyDocuments() {
    QFETCH(QString, name);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    RecordTree& tree = *harness.widgets().TreeView1;
    const QByteArray before = harness.form().document().XMLData.xmlText();
    writeDocument(harness.path(name), templateXml());
    const bool document = name.endsWith(QStringLiteral(".scv"));
    if (document) harness.dialogs.answer(Answer::Yes);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(harness.path(name))});
    const QPoint point = pointAt(tree, QStringLiteral("A/a3"), Spot::On);

    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &drop);

    QCOMPARE(harness.form().document().currentFileName,
             harness.path(document ? name : QStringLiteral("tree.scv")));
    if (!document) QCOMPARE(harness.form().document().XMLData.xmlText(), before);
    QVERIFY(harness.dialogs.scriptFinished());
}

QTEST_MAIN(TestTreeDragDrop)
#include "tst_treedragdrop.moc"
