/*
 * Tests the tree's popup-menu commands against the test document: adding a record or container
 * beside or inside the selected node, renaming in place, date-and-time titles, deleting with
 * confirmation, the refusal to delete the last section, and expanding or collapsing the whole
 * tree. Each test opens a fresh MainFormHarness, queues the dialog answers on harness.dialogs
 * before it triggers a command, and then checks the tree outline, the XML element behind each
 * node, the shown record and the document's changed flag. Most tests end with
 * verifyTreeMirrorsDocument, which checks that the tree and the XML stayed in step after the
 * command.
 */
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "app/document_files_fixture.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "app/main_form_fixture.h"
#include "records/DateTimeTitle.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "app/tree_document_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

// Registers Answer with the meta-type system so that Answer and QList<Answer> can serve as
// data-table columns read back through QFETCH.
Q_DECLARE_METATYPE(Answer)

namespace {

// Outline of the freshly opened test document. Rows that must leave the tree untouched compare
// against it, and rows that append at the top level extend it, for example Opened + " Новая
// запись/2".
const QString Opened = treeTestOutline();
// NewRecord and NewSubsection are the titles that verifyAdded expects on a new element named
// "item" and on a new container.
const QString NewRecord = QStringLiteral("Новая запись");
const QString NewSubsection = QStringLiteral("Новый подраздел");
// Content that verifyAdded expects in a newly added record; a new container is expected to have
// empty content.
const QString NewRecordText = QStringLiteral("Введите текст для новой записи");
// Text put into the shown record in deleteAroundShownRecord, so the test can tell whether that
// edit reached the XML.
const QString EditedText = QStringLiteral("Правка, которой некуда деться");

// pugixml's value() returns an empty string for a missing attribute, so an element with no title
// and an element with an empty title both read as "".
QString titleOf(pugi::xml_node element) {
    return QString::fromUtf8(element.attribute("title").value());
}

// Renames `node` in place through the menu command, typing `text` and ending with `key`.
void renameInPlace(MainFormHarness& harness, TreeNode node, const QString& text, Qt::Key key) {
    // Selects the node first, because the rename command acts on the tree's current item.
    RecordTree& tree = *harness.widgets().TreeView1;
    tree.setCurrentItem(node);
    harness.widgets().mnu_tree_EditNameElement->trigger();
    // The in-place editor is the tree's only QLineEdit child while editing lasts; finding none
    // means the command opened no editor.
    auto* line = tree.findChild<QLineEdit*>();
    QVERIFY(line);
    // setText replaces the old title outright, so the row's text is the whole new title and
    // nothing is appended to what was there.
    line->setText(text);
    // Return and Enter commit the text and Escape discards it, as the rows of
    // renameStoresTypedTitle_data check.
    QTest::keyClick(line, key);
    // The edit line hands its text over once the key press is done with.
    QTRY_VERIFY(!tree.findChild<QLineEdit*>());
}

// Checks what every adding command promises: the new node ends its siblings, shows a fresh element of
// `name` that ends its parent element, and neither the selection nor the shown record moved.
void verifyAdded(const MainFormHarness& harness, const QString& addedPath, const QString& name,
                 TreeNode selected, TreeNode shown) {
    const RecordTree& tree = *harness.widgets().TreeView1;
    TreeNode added = nodeAt(tree, addedPath);
    QVERIFY2(added, qPrintable(addedPath));
    // A null next sibling means the added node is the last child of its parent in the tree.
    QCOMPARE(tree.sibling(added, 1), nullptr);
    const pugi::xml_node element = added->element();
    QCOMPARE(QString::fromUtf8(element.name()), name);
    // The element is the last child of its parent element, so the XML order matches the tree
    // order.
    QCOMPARE(element.parent().last_child(), element);
    QVERIFY(!element.attribute("date"));
    // Only the element name "item" marks a record; "section" and "subsection" are both containers.
    const bool record = name == QStringLiteral("item");
    QCOMPARE(titleOf(element), record ? NewRecord : NewSubsection);
    QCOMPARE(FindContentInXMLData(harness.form().document().XMLData, element),
             record ? NewRecordText : QString());
    // The element holds at most one child node: its text for a record, and none for a container,
    // where both handles are null and compare equal.
    QCOMPARE(element.first_child() == element.last_child(), true);
    // The command must neither move the selection off the node it ran on nor change which record
    // is shown.
    QCOMPARE(tree.currentItem(), selected);
    QCOMPARE(harness.form().document().currentNode, shown);
    QVERIFY(harness.form().IsDocumentChanged());
    verifyTreeMirrorsDocument(harness);
}

}  // namespace

class TestTreeEditing : public QObject {
    Q_OBJECT

private slots:
    void popupMenuOrder();
    void addElement_data();
    void addElement();
    void addInsideElement_data();
    void addInsideElement();
    void renameStoresTypedTitle_data();
    void renameStoresTypedTitle();
    void renameKeepsAnEmptiedTitleEmpty();
    void f2StartsRename();
    void emptyTitleHidesNodeAfterReopening();
    void insertDateTime();
    void dateTimeTitleFollowsLocale_data();
    void dateTimeTitleFollowsLocale();
    void deleteElement_data();
    void deleteElement();
    void lastSectionIsKept_data();
    void lastSectionIsKept();
    void deleteAroundShownRecord_data();
    void deleteAroundShownRecord();
    void expandAndCollapseAll();
    void recordWithChildrenFollowsExpansion();
};

// Collects each action as "objectName=text" and each separator as "|", so both the order and the
// separators are compared.
void TestTreeEditing::popupMenuOrder() {
    MainFormHarness harness;
    harness.makeForm();
    const QMenu& menu = *harness.widgets().PopupMenu_TreeView;
    QStringList items;
    for (const QAction* action : menu.actions())
        items << (action->isSeparator() ? QStringLiteral("|") : action->objectName() + '=' + action->text());
    const QStringList expected{
        QStringLiteral("mnu_tree_AddElement=Добавить элемент"),
        QStringLiteral("mnu_tree_AddInsideElement=Добавить вложенный элемент"),
        QStringLiteral("mnu_tree_EditNameElement=Изменить имя элемента"),
        QStringLiteral("mnu_tree_InsertDateTime=Изменить имя элемента (вставить дату и время)"),
        QStringLiteral("mnu_tree_DeleteElement=Удалить элемент"),
        QStringLiteral("|"),
        QStringLiteral("mnu_tree_MoveUp=Вверх"),
        QStringLiteral("mnu_tree_MoveDown=Вниз"),
        QStringLiteral("mnu_tree_MoveUpLevel=На уровень выше"),
        QStringLiteral("mnu_tree_MoveDownLevel=На уровень ниже"),
        QStringLiteral("|"),
        QStringLiteral("mnu_tree_ExpandAll=Развернуть всё"),
        QStringLiteral("mnu_tree_CollapseAll=Свернуть всё"),
        QStringLiteral("|"),
    };
    // Only the leading entries are compared, so actions placed after the last expected separator
    // do not fail the test.
    QCOMPARE(items.mid(0, expected.size()), expected);
    // No menu action carries a shortcut. F2 still starts a rename, through the key press the tree
    // receives (see f2StartsRename).
    for (const QAction* action : menu.actions()) QVERIFY(action->shortcut().isEmpty());
    // With CustomContextMenu the tree shows no menu of its own; it emits
    // customContextMenuRequested and the form opens the popup.
    QCOMPARE(harness.widgets().TreeView1->contextMenuPolicy(), Qt::CustomContextMenu);
}

// The answer to the single question chooses the kind of element: Yes gives a record, while No or a
// closed dialog gives a container. The expected element name depends on where the node is added.
void TestTreeEditing::addElement_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("outline");

    // Beside a top-level node the new node is appended at the very end of the top level, after C.
    QTest::newRow("record beside a top-level section")
        << "A" << Answer::Yes << NewRecord << "item" << Opened + " Новая запись/2";
    QTest::newRow("section beside a top-level section")
        << "A" << Answer::No << NewSubsection << "section" << Opened + " Новый подраздел/0";
    // Beside the top-level record T a container is named "subsection", whereas beside the
    // top-level section A it is named "section".
    QTest::newRow("subsection beside a top-level record")
        << "T" << Answer::No << NewSubsection << "subsection" << Opened + " Новый подраздел/0";
    QTest::newRow("subsection beside a subsection")
        << "A/A1" << Answer::No << "A/" + NewSubsection << "subsection"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0 a3/2 A4/1+(a41/2) Новый подраздел/0) B/0(b1/2) T/2 "
           "C/0";
    QTest::newRow("record beside a record")
        << "A/A1/a12" << Answer::Yes << "A/A1/" + NewRecord << "item"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2) Новая запись/2) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0";
    QTest::newRow("No beside a record gives a subsection")
        << "A/A1/a12" << Answer::No << "A/A1/" + NewSubsection << "subsection"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2) Новый подраздел/0) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 "
           "C/0";
    // Closing the question is treated like No, so a container is added.
    QTest::newRow("a closed question gives a container")
        << "A/A1/a12" << Answer::Closed << "A/A1/" + NewSubsection << "subsection"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2) Новый подраздел/0) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 "
           "C/0";
}

void TestTreeEditing::addElement() {
    QFETCH(QString, selected);
    QFETCH(Answer, answer);
    QFETCH(QString, added);
    QFETCH(QString, name);
    QFETCH(QString, outline);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    RecordTree& tree = *harness.widgets().TreeView1;
    // Showing a11 first gives verifyAdded a shown record that differs from the selected target, so
    // the test can confirm that adding does not replace the shown record.
    clickNode(harness, QStringLiteral("A/A1/a11"));
    TreeNode shown = harness.form().document().currentNode;
    TreeNode target = nodeAt(tree, selected);
    // setCurrentItem only selects the node. verifyAdded relies on the shown record staying a11
    // while the current item is the target.
    tree.setCurrentItem(target);

    // The answer is queued before the trigger because the command asks its question while
    // trigger() is running.
    harness.dialogs.answer(answer);
    harness.widgets().mnu_tree_AddElement->trigger();

    // The command asks exactly one question, under the message id string0014.
    QCOMPARE(harness.dialogs.transcript(), QStringList{QStringLiteral("ask warning string0014")});
    QCOMPARE(treeOutline(tree), outline);
    verifyAdded(harness, added, name, target, shown);
    // The editor still holds a11's text after the addition.
    QCOMPARE(harness.widgets().RichEdit_Content->toPlainText(), QStringLiteral("text a11"));
}

// An empty answers list means the command is expected to ask nothing at all.
void TestTreeEditing::addInsideElement_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("outline");

    QTest::newRow("record inside a subsection")
        << "A/A1" << QList<Answer>{Answer::Yes} << "A/A1/" + NewRecord << "item"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2) Новая запись/2) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0";
    QTest::newRow("subsection inside a subsection")
        << "A/A1" << QList<Answer>{Answer::No} << "A/A1/" + NewSubsection << "subsection"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2) Новый подраздел/0) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 "
           "C/0";
    QTest::newRow("section inside a section")
        << "A" << QList<Answer>{Answer::No} << "A/" + NewSubsection << "section"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0 a3/2 A4/1+(a41/2) Новый подраздел/0) B/0(b1/2) T/2 "
           "C/0";
    // An empty container gets its first child, which shows in the outline as A2/0(Новая запись/2).
    QTest::newRow("record inside an empty subsection")
        << "A/A2" << QList<Answer>{Answer::Yes} << "A/A2/" + NewRecord << "item"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2)) A2/0(Новая запись/2) a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0";
    // On a record the command adds a container beside it, not inside it, and asks no question.
    QTest::newRow("on a record: a subsection beside it, unasked")
        << "A/A1/a12" << QList<Answer>{} << "A/A1/" + NewSubsection << "subsection"
        << "A/1+(A1/1+(a11/2 a12/2 A13/0(a131/2) Новый подраздел/0) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 "
           "C/0";
    QTest::newRow("on a top-level record: a top-level subsection")
        << "T" << QList<Answer>{} << NewSubsection << "subsection" << Opened + " Новый подраздел/0";
}

void TestTreeEditing::addInsideElement() {
    QFETCH(QString, selected);
    QFETCH(QList<Answer>, answers);
    QFETCH(QString, added);
    QFETCH(QString, name);
    QFETCH(QString, outline);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    RecordTree& tree = *harness.widgets().TreeView1;
    // a41 is shown so that the shown record stays apart from every selected target in these rows.
    clickNode(harness, QStringLiteral("A/A4/a41"));
    TreeNode shown = harness.form().document().currentNode;
    TreeNode target = nodeAt(tree, selected);
    tree.setCurrentItem(target);

    for (Answer answer : answers) harness.dialogs.answer(answer);
    harness.widgets().mnu_tree_AddInsideElement->trigger();

    // The question, with id string0021, is expected only in rows that supply an answer.
    const QStringList asked = answers.isEmpty() ? QStringList() : QStringList{"ask warning string0021"};
    QCOMPARE(harness.dialogs.transcript(), asked);
    QCOMPARE(treeOutline(tree), outline);
    verifyAdded(harness, added, name, target, shown);
    // The command keeps the target's own title attribute.
    QVERIFY(target->element().attribute("title"));
    // A record target keeps its text as its first child node, so nothing was put in front of that
    // text.
    if (target->isRecord()) QCOMPARE(target->element().first_child().type(), pugi::node_pcdata);
}

// The key is stored as int and cast back to Qt::Key in the test.
void TestTreeEditing::renameStoresTypedTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");

    // The typed text is stored exactly as typed, with no trimming of blanks.
    QTest::newRow("blanks are kept") << "A/A1/a12"
                                     << "  Новое имя  " << int(Qt::Key_Return) << "  Новое имя  ";
    QTest::newRow("unchanged text") << "A/A1/a12"
                                    << "a12" << int(Qt::Key_Return) << "a12";
    QTest::newRow("empty container") << "A/A2"
                                     << "Пустой" << int(Qt::Key_Enter) << "Пустой";
    QTest::newRow("empty text") << "A/A1"
                                << "" << int(Qt::Key_Return) << "";
    // Escape leaves the title that was there before.
    QTest::newRow("cancelled") << "A/A1/a12"
                               << "Другое" << int(Qt::Key_Escape) << "a12";
}

void TestTreeEditing::renameStoresTypedTitle() {
    QFETCH(QString, path);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, title);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    TreeNode node = nodeAt(*harness.widgets().TreeView1, path);

    renameInPlace(harness, node, typed, static_cast<Qt::Key>(key));

    QCOMPARE(titleOf(node->element()), title);
    QCOMPARE(node->text(0), title);
    // The document counts as changed only when the new title differs from the old one, which is
    // the last path segment. For example, "A/A1/a12" with "a12" typed again gives "a12" == "a12",
    // so the flag stays false.
    QCOMPARE(harness.form().IsDocumentChanged(), title != path.section('/', -1));
    // Renaming opens no dialog, whatever is typed.
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

// Once a title has been emptied, a later rename changes only the text shown in the tree, and
// InsertDateTime does not refill the element's title either.
void TestTreeEditing::renameKeepsAnEmptiedTitleEmpty() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    TreeNode node = nodeAt(*harness.widgets().TreeView1, QStringLiteral("A/A1/a12"));
    renameInPlace(harness, node, QString(), Qt::Key_Return);

    renameInPlace(harness, node, QStringLiteral("Снова"), Qt::Key_Return);

    QCOMPARE(node->text(0), QStringLiteral("Снова"));
    QCOMPARE(titleOf(node->element()), QString());

    harness.widgets().TreeView1->setCurrentItem(node);
    harness.widgets().mnu_tree_InsertDateTime->trigger();
    QCOMPARE(titleOf(node->element()), QString());
}

void TestTreeEditing::f2StartsRename() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    RecordTree& tree = *harness.widgets().TreeView1;
    tree.setCurrentItem(nodeAt(tree, QStringLiteral("A/A4")));

    // The key press goes to the tree itself, and it opens the editor with the current title
    // already filled in.
    QTest::keyClick(&tree, Qt::Key_F2);

    QLineEdit* line = tree.findChild<QLineEdit*>();
    QVERIFY(line);
    QCOMPARE(line->text(), QStringLiteral("A4"));
    line->setText(QStringLiteral("A4 новый"));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_VERIFY(!tree.findChild<QLineEdit*>());
    // After the rename the node is found under its new path, which is built from the new title.
    QCOMPARE(titleOf(nodeAt(tree, QStringLiteral("A/A4 новый"))->element()), QStringLiteral("A4 новый"));
}

// A container renamed to an empty title is not shown after the file is saved and reopened; its
// children then appear directly under A.
void TestTreeEditing::emptyTitleHidesNodeAfterReopening() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    renameInPlace(harness, nodeAt(*harness.widgets().TreeView1, QStringLiteral("A/A1")), QString(),
                  Qt::Key_Return);
    // The save writes to tree.scv, which is the file that is reopened next.
    harness.form().mnu_SaveClick();

    QVERIFY(harness.openDocument(harness.path(QStringLiteral("tree.scv"))));

    QCOMPARE(treeOutline(*harness.widgets().TreeView1),
             QStringLiteral("A/1+(a11/2 a12/2 A13/1+(a131/2) A2/0 a3/2 A4/1+(a41/2)) B/0(b1/2) T/2 C/0"));
    verifyTreeMirrorsDocument(harness);
}

void TestTreeEditing::insertDateTime() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    RecordTree& tree = *harness.widgets().TreeView1;
    TreeNode node = nodeAt(tree, QStringLiteral("A/A1"));
    tree.setCurrentItem(node);

    // The title is computed both before and after the trigger, so the check still passes when the
    // clock moves into a new second during the call.
    const QString before = dateTimeTitle(QDateTime::currentDateTime());
    harness.widgets().mnu_tree_InsertDateTime->trigger();
    const QString after = dateTimeTitle(QDateTime::currentDateTime());

    const QString title = titleOf(node->element());
    QVERIFY2(title == before || title == after, qPrintable(title));
    QCOMPARE(node->text(0), title);
    // The command sets the title directly; no visible line editor may be left open.
    QVERIFY(!tree.findChild<QLineEdit*>() || !tree.findChild<QLineEdit*>()->isVisible());
    verifyTreeMirrorsDocument(harness);
}

void TestTreeEditing::dateTimeTitleFollowsLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("title");

    const QDate day(2015, 7, 2);
    // Rows use the locale's own date and time patterns; when the time is exactly midnight, only
    // the date is shown.
    QTest::newRow("russian") << "ru_RU" << QDateTime(day, QTime(10, 5, 7)) << "02.07.2015 10:05:07";
    QTest::newRow("russian midnight") << "ru_RU" << QDateTime(day, QTime(0, 0)) << "02.07.2015";
    // The time 00:00:00.500 still counts as midnight as shown, so the milliseconds do not bring
    // the time part back.
    QTest::newRow("midnight and a half second: still midnight as shown")
        << "ru_RU" << QDateTime(day, QTime(0, 0, 0, 500)) << "02.07.2015";
    QTest::newRow("a second after midnight")
        << "ru_RU" << QDateTime(day, QTime(0, 0, 1)) << "02.07.2015 00:00:01";
    QTest::newRow("german") << "de_DE" << QDateTime(day, QTime(23, 59, 59)) << "02.07.15 23:59:59";
    QTest::newRow("english midnight") << "en_US" << QDateTime(day, QTime(0, 0)) << "7/2/15";
}

void TestTreeEditing::dateTimeTitleFollowsLocale() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, when);
    QFETCH(QString, title);
    QCOMPARE(dateTimeTitle(when, QLocale(locale)), title);
}

// The questions column gives how many confirmations are expected: one for a record, for an empty
// container or for one with a single child, and two for A1 with its three children or for A.
void TestTreeEditing::deleteElement_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("deleted");

    const QList<Answer> yes{Answer::Yes};
    const QList<Answer> yesYes{Answer::Yes, Answer::Yes};
    QTest::newRow("record") << "A/A1/a12" << yes << 1 << true;
    QTest::newRow("record, No") << "A/A1/a12" << QList<Answer>{Answer::No} << 1 << false;
    QTest::newRow("record, question closed") << "A/A1/a12" << QList<Answer>{Answer::Closed} << 1 << false;
    QTest::newRow("container of three") << "A/A1" << yesYes << 2 << true;
    // A No to the second question cancels the whole deletion, even though the first question was
    // answered Yes.
    QTest::newRow("container of three, second No")
        << "A/A1" << QList<Answer>{Answer::Yes, Answer::No} << 2 << false;
    QTest::newRow("container of three, second closed (Esc): kept")
        << "A/A1" << QList<Answer>{Answer::Yes, Answer::Closed} << 2 << false;
    QTest::newRow("container of one") << "A/A1/A13" << yes << 1 << true;
    QTest::newRow("empty container") << "A/A2" << yes << 1 << true;
    QTest::newRow("top-level section") << "A" << yesYes << 2 << true;
    QTest::newRow("top-level record") << "T" << yes << 1 << true;
}

void TestTreeEditing::deleteElement() {
    QFETCH(QString, path);
    QFETCH(QList<Answer>, answers);
    QFETCH(int, questions);
    QFETCH(bool, deleted);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    const TMainForm& form = harness.form();
    RecordTree& tree = *harness.widgets().TreeView1;
    tree.setCurrentItem(nodeAt(tree, path));
    // Builds the exact attribute text, for example `title="a12"` from "A/A1/a12"; its presence in
    // the XML tells whether the element survived.
    const QByteArray titleAttribute = "title=\"" + path.section('/', -1).toUtf8() + '"';

    for (Answer answer : answers) harness.dialogs.answer(answer);
    harness.widgets().mnu_tree_DeleteElement->trigger();

    const QStringList asked{"ask warning string0018", "ask warning string0075"};
    // Takes the first one or both message ids, in the order they are asked.
    QCOMPARE(harness.dialogs.transcript(), asked.mid(0, questions));
    // Every queued answer must have been used up, so no queued answer was left unused.
    QVERIFY(harness.dialogs.scriptFinished());
    QCOMPARE(nodeAt(tree, path) == nullptr, deleted);
    QCOMPARE(form.document().XMLData.xmlText().contains(titleAttribute), !deleted);
    QCOMPARE(form.IsDocumentChanged(), deleted);
    // A deletion that was refused leaves the outline identical to the freshly opened one.
    if (!deleted) QCOMPARE(treeOutline(tree), Opened);
    verifyTreeMirrorsDocument(harness);
}

void TestTreeEditing::lastSectionIsKept_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("addRecordBeside");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("deleted");

    // Minimal documents whose only section is S. In nested, S holds the only other section, N.
    const QByteArray one =
        "<helpcontents><section title=\"S\"><item title=\"r\">x</item></section></helpcontents>";
    const QByteArray nested =
        "<helpcontents><section title=\"S\"><section title=\"N\"><item title=\"r\">x</item></section>"
        "</section></helpcontents>";
    QTest::newRow("the only section") << one << false << "S" << false;
    QTest::newRow("the only section, beside a new top-level record") << one << true << "S" << false;
    QTest::newRow("a section holding the only other one") << nested << false << "S" << false;
    // N can be deleted because S still remains as a section after it.
    QTest::newRow("a section inside another") << nested << false << "S/N" << true;
}

// A document without a section is refused when it is opened: the window never makes one.
void TestTreeEditing::lastSectionIsKept() {
    QFETCH(QByteArray, xml);
    QFETCH(bool, addRecordBeside);
    QFETCH(QString, path);
    QFETCH(bool, deleted);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QVERIFY(harness.openDocument(writeDocument(harness.path(QStringLiteral("one.scv")), xml)));
    RecordTree& tree = *harness.widgets().TreeView1;
    // Adds a top-level record beside S (Yes gives a record), so S is no longer the only top-level
    // node. The row checks that S is still kept.
    if (addRecordBeside) {
        tree.setCurrentItem(nodeAt(tree, path));
        harness.dialogs.answer(Answer::Yes);
        form.mnu_tree_AddElementClick();
    }
    // Clears the question asked by the addition, so the later checks see only the dialogs of the
    // deletion.
    harness.dialogs.forgetTranscript();
    const QByteArray before = form.document().XMLData.xmlText();
    tree.setCurrentItem(nodeAt(tree, path));

    // Only a deletion that is allowed asks for confirmation; a refused one shows a warning and
    // asks nothing.
    if (deleted) harness.dialogs.answer(Answer::Yes);
    form.mnu_tree_DeleteElementClick();

    QCOMPARE(nodeAt(tree, path) == nullptr, deleted);
    verifyTreeMirrorsDocument(harness);
    if (!deleted) {
        QCOMPARE(harness.dialogs.messageTexts(),
                 QStringList{Messages::text(QStringLiteral("sLastSectionKept"))});
        // The refusal is recorded as a warning, not as a question.
        QVERIFY(harness.dialogs.transcript().value(0).startsWith(QStringLiteral("warning ")));
        QCOMPARE(form.document().XMLData.xmlText(), before);
    }
    QVERIFY(harness.dialogs.scriptFinished());
    // Whatever the row, the saved file is parsed again and passed to checkStructure.
    QVERIFY(form.SaveDocument(false));
    XmlDocument saved;
    saved.parse(savedXml(harness.path(QStringLiteral("one.scv"))));
    saved.checkStructure();
}

void TestTreeEditing::deleteAroundShownRecord_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("shownSurvives");

    const QList<Answer> yes{Answer::Yes};
    const QList<Answer> yesYes{Answer::Yes, Answer::Yes};
    // The shown record does not survive when it or one of its ancestors is deleted.
    QTest::newRow("the shown record") << "A/A1/a12"
                                      << "A/A1/a12" << yes << false;
    QTest::newRow("its subsection") << "A/A1/a12"
                                    << "A/A1" << yesYes << false;
    QTest::newRow("its section") << "A/A1/a12"
                                 << "A" << yesYes << false;
    QTest::newRow("its only-child subsection") << "A/A1/A13/a131"
                                               << "A/A1/A13" << yes << false;
    QTest::newRow("a neighbour") << "A/A1/a12"
                                 << "A/A1/a11" << yes << true;
}

// Deleting the shown record empties the editor, which then takes no typing; nothing of the deleted
// record is stored anywhere: not when the selection moves, not when another record is shown and not
// when the document is saved.
void TestTreeEditing::deleteAroundShownRecord() {
    QFETCH(QString, shown);
    QFETCH(QString, deleted);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, shownSurvives);
    MainFormHarness harness;
    openTreeTestDocument(harness);
    TMainForm& form = harness.form();
    RecordTree& tree = *harness.widgets().TreeView1;
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    clickNode(harness, shown);
    TreeNode shownNode = form.document().currentNode;
    // After mnu_LockClick the editor's text is replaced. stored holds that text in the form
    // storedRecordText gives, for comparison with what ends up in the XML.
    form.mnu_LockClick();
    editor.setPlainText(EditedText);
    const QString stored = storedRecordText(editor.recordBytes());
    // Selects the node to be deleted without showing it, so the edited record stays in the editor.
    tree.setCurrentItem(nodeAt(tree, deleted));

    for (Answer answer : answers) harness.dialogs.answer(answer);
    form.mnu_tree_DeleteElementClick();

    QCOMPARE(nodeAt(tree, deleted), nullptr);
    // Once the shown record is gone, the editor is emptied, made read-only and detached from any
    // node.
    QCOMPARE(editor.toPlainText(), shownSurvives ? EditedText : QString());
    QCOMPARE(editor.isEditable(), shownSurvives);
    QCOMPARE(form.document().currentNode, shownSurvives ? shownNode : nullptr);
    const QByteArray afterDeletion = form.document().XMLData.xmlText();
    // Runs the handler for a change of tree selection; a record that was deleted must not be
    // written back at this point.
    form.TreeView1Changing(false);
    clickNode(harness, QStringLiteral("B/b1"));

    // For a surviving neighbour the edit is stored in its element. Otherwise the XML must match
    // its state right after the deletion byte for byte.
    if (shownSurvives)
        QCOMPARE(FindContentInXMLData(form.document().XMLData, shownNode->element()), stored);
    else
        QCOMPARE(form.document().XMLData.xmlText(), afterDeletion);
    QCOMPARE(editor.toPlainText(), QStringLiteral("text b1"));
    QVERIFY(editor.isReadOnly());
    // No dialog is opened beyond the questions that were answered.
    QVERIFY(harness.dialogs.transcript().size() == answers.size());
    verifyTreeMirrorsDocument(harness);
}

void TestTreeEditing::expandAndCollapseAll() {
    MainFormHarness harness;
    openTreeTestDocument(harness);
    RecordTree& tree = *harness.widgets().TreeView1;

    harness.widgets().mnu_tree_ExpandAll->trigger();
    // Compared with the collapsed outline, only the container marks differ, for example A/1+ after
    // ExpandAll and A/0 after CollapseAll.
    QCOMPARE(treeOutline(tree),
             QStringLiteral("A/1+(A1/1+(a11/2 a12/2 A13/1+(a131/2)) A2/0 a3/2 A4/1+(a41/2)) "
                            "B/1+(b1/2) T/2 C/0"));
    verifyTreeMirrorsDocument(harness);

    harness.widgets().mnu_tree_CollapseAll->trigger();
    QCOMPARE(treeOutline(tree),
             QStringLiteral("A/0(A1/0(a11/2 a12/2 A13/0(a131/2)) A2/0 a3/2 A4/0(a41/2)) B/0(b1/2) T/2 C/0"));

    // Expanding B by hand shows the open-folder picture, and expanding or collapsing never marks
    // the document changed.
    nodeAt(tree, QStringLiteral("B"))->setExpanded(true);
    QCOMPARE(nodeAt(tree, QStringLiteral("B"))->picture(), TreePicture::OpenFolder);
    QVERIFY(!harness.form().IsDocumentChanged());
}

// A record that holds other elements (as files from elsewhere may have) opens and closes like a folder.
void TestTreeEditing::recordWithChildrenFollowsExpansion() {
    MainFormHarness harness;
    harness.makeForm();
    // The record r holds both text and an item child, so it has a child node in the tree.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section title=\"S\">"
        "<item title=\"r\">text r<item title=\"c\">text c</item></item></section></helpcontents>";
    QVERIFY(harness.openDocument(writeDocument(harness.path(QStringLiteral("nested.scv")), xml)));
    RecordTree& tree = *harness.widgets().TreeView1;
    TreeNode record = nodeAt(tree, QStringLiteral("S/r"));

    // The record's picture follows its expansion just as a container's does, and ExpandAll opens
    // it as well.
    record->setExpanded(true);
    QCOMPARE(record->picture(), TreePicture::OpenFolder);
    record->setExpanded(false);
    QCOMPARE(record->picture(), TreePicture::ClosedFolder);
    harness.widgets().mnu_tree_ExpandAll->trigger();
    QCOMPARE(treeOutline(tree), QStringLiteral("S/1+(r/1+(c/2))"));
    verifyTreeMirrorsDocument(harness);
}

QTEST_MAIN(TestTreeEditing)
#include "tst_treeediting.moc"
