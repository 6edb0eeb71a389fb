// Every change of a document is a step that takes itself back: done, undone and done again, the XML is
// byte for byte what it was at each end, and a view that follows the signals sees the same tree.
#include "document/NodeAccess.h"
#include "document/XmlDocument.h"
#include "model/DocumentModel.h"

#include <QtTest>

#include <cstring>
#include <sstream>
#include <functional>

using namespace scrivora;

// Lets a std::function travel as a QTest column through QFETCH.
Q_DECLARE_METATYPE(std::function<void(scrivora::DocumentModel&)>)

namespace {

using Change = std::function<void(DocumentModel&)>;

// Attributes out of the usual order, a comment, an untitled wrapper, an empty container and an
// encrypted record: what a step must put back exactly as it found it.
const QByteArray Source =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<helpcontents update_date=\"01.01.2020 10:00:00\">"
    "<section tag1=\"t\" title=\"A\" date=\"x\"><!-- note -->"
    "<item title=\"A1\" date=\"02.01.2020 10:00:00\" tag2=\"b\">{\\rtf1 one}</item>"
    "<subsection title=\"A2\"><item title=\"A2a\">text &amp; more</item></subsection>"
    "<wrapper><item title=\"W1\">w</item></wrapper>"
    "</section>"
    "<section title=\"B\"><subsection title=\"B1\"/>"
    "<item title=\"B2\" crypt=\"true\">RW5jcnlwdGVk</item></section>"
    "</helpcontents>";

// Searches the whole tree depth-first for the first node whose title attribute matches. It returns
// an empty node if none does. Titles in Source are unique, so each call names one node.
pugi::xml_node find(DocumentModel& model, const char* title) {
    return model.xml().dom().find_node([title](pugi::xml_node node) {
        return std::strcmp(node.attribute("title").value(), title) == 0;
    });
}

// Serializes the node raw, with no indentation, so two subtrees can be compared byte for byte.
QByteArray printed(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

}  // namespace

class DocumentModelTest : public QObject {
    Q_OBJECT

private slots:
    void stepTakesItselfBack_data();
    void stepTakesItselfBack();
    void unchangedElementMakesNoStep();
    void noMoveIntoItself();
    void savedStateFollowsTheStack();
    void historyIsBounded();
    void signalsNameTheNodes();
    void copyHasNoIdentities();
    void stepsAreNamed();
    void returningSubtreeBringsItsNote();
};

void DocumentModelTest::stepTakesItselfBack_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("add a record") << Change([](DocumentModel& m) {
        const QString text = QStringLiteral("Введите текст");
        m.appendElement(find(m, "A"), QStringLiteral("item"), QStringLiteral("Новая запись"), &text);
    });
    QTest::newRow("add a container at the top") << Change([](DocumentModel& m) {
        m.appendElement(m.xml().documentElement(), QStringLiteral("section"), QStringLiteral("N"), nullptr);
    });
    QTest::newRow("delete a container with its records")
        << Change([](DocumentModel& m) { m.removeElement(find(m, "A")); });
    QTest::newRow("delete an encrypted record") << Change([](DocumentModel& m) { m.removeElement(find(m, "B2")); });
    // A2a is the only child of A2, so the removal leaves an empty subsection.
    QTest::newRow("delete the only child of a container")
        << Change([](DocumentModel& m) { m.removeElement(find(m, "A2a")); });
    // A2 goes in before A1, leaving the comment first in section A.
    QTest::newRow("move up past a comment")
        << Change([](DocumentModel& m) { m.moveBefore(find(m, "A2"), find(m, "A1")); });
    QTest::newRow("move down") << Change([](DocumentModel& m) { m.moveBefore(find(m, "B2"), find(m, "B1")); });
    // A2a leaves its subsection and goes before A's first child, the comment.
    QTest::newRow("move a level up")
        << Change([](DocumentModel& m) { m.moveBefore(find(m, "A2a"), find(m, "A").first_child()); });
    QTest::newRow("move into another section")
        << Change([](DocumentModel& m) { m.moveBefore(find(m, "A1"), find(m, "B1")); });
    // A1 crosses into the wrapper that follows it, ahead of W1.
    QTest::newRow("move into a later sibling's wrapper")
        << Change([](DocumentModel& m) { m.moveBefore(find(m, "A1"), find(m, "W1")); });
    QTest::newRow("move out of a wrapper")
        << Change([](DocumentModel& m) { m.moveBefore(find(m, "W1"), find(m, "B")); });
    QTest::newRow("move to the end of its siblings") << Change([](DocumentModel& m) {
        // The first call changes nothing, since A already stands directly before B. The second
        // puts B first, leaving A last.
        m.moveBefore(find(m, "A"), find(m, "B"));
        m.moveBefore(find(m, "B"), find(m, "A"));
    });
    QTest::newRow("move to the end of another container")
        << Change([](DocumentModel& m) { m.moveToEnd(find(m, "A1"), find(m, "B")); });
    // A1 goes after the wrapper, which is the last child of its own container.
    QTest::newRow("move to the end of its own container")
        << Change([](DocumentModel& m) { m.moveToEnd(find(m, "A1"), find(m, "A")); });
    QTest::newRow("copy a container before a node") << Change([](DocumentModel& m) {
        m.copyTo(find(m, "A2"), find(m, "B"), find(m, "B2"));
    });
    QTest::newRow("copy a section to the end of the document") << Change([](DocumentModel& m) {
        // An empty position appends the copy as the last child of the root.
        m.copyTo(find(m, "B"), m.xml().documentElement(), {});
    });
    QTest::newRow("rename") << Change([](DocumentModel& m) {
        m.changeElement(find(m, "A1"), [](pugi::xml_node e) { e.attribute("title").set_value("Ё"); });
    });
    QTest::newRow("tags added and changed") << Change([](DocumentModel& m) {
        m.changeElement(find(m, "A1"), [&m](pugi::xml_node e) {
            // tag2 already exists and is changed, while tag5 is new. Undo must drop tag5 and leave
            // the original attribute order.
            SetAttributeInXMLData(m.xml(), e, QStringLiteral("tag2"), QStringLiteral("c"));
            SetAttributeInXMLData(m.xml(), e, QStringLiteral("tag5"), QStringLiteral("new"));
        });
    });
    QTest::newRow("record text stored where there was none") << Change([](DocumentModel& m) {
        m.changeElement(find(m, "B1"), [&m](pugi::xml_node e) {
            setContentInXMLData(m.xml(), e, QStringLiteral("{\\rtf1 new}"));
        });
    });
    QTest::newRow("record encrypted") << Change([](DocumentModel& m) {
        m.changeElement(find(m, "A1"), [&m](pugi::xml_node e) {
            setContentInXMLData(m.xml(), e, QStringLiteral("Q2lwaGVy"));
            SetAttributeInXMLData(m.xml(), e, QStringLiteral("crypt"), QStringLiteral("true"));
            SetAttributeInXMLData(m.xml(), e, QStringLiteral("date"), QStringLiteral("03.01.2020 10:00:00"));
        });
    });
    QTest::newRow("record decrypted") << Change([](DocumentModel& m) {
        m.changeElement(find(m, "B2"), [&m](pugi::xml_node e) {
            setContentInXMLData(m.xml(), e, QStringLiteral("{\\rtf1 plain}"));
            // DeleteAttributeMarker removes the crypt attribute rather than setting a value.
            SetAttributeInXMLData(m.xml(), e, QStringLiteral("crypt"), DeleteAttributeMarker);
        });
    });
    QTest::newRow("several steps") << Change([](DocumentModel& m) {
        m.removeElement(find(m, "A2"));
        m.moveBefore(find(m, "B2"), find(m, "A1"));
        m.appendElement(find(m, "B"), QStringLiteral("subsection"), QStringLiteral("S"), nullptr);
        // Removing B last takes away the subsection added to it, and undo must bring back the
        // whole subtree.
        m.removeElement(find(m, "B"));
    });
}

void DocumentModelTest::stepTakesItselfBack() {
    QFETCH(Change, change);
    XmlDocument xml;
    xml.parse(Source);
    SecretText password;
    DocumentModel model(xml, password);
    const QByteArray before = xml.xmlText();
    change(model);
    const QByteArray after = xml.xmlText();
    // Each row must really change the bytes, so a change that touched nothing could not pass.
    QVERIFY(after != before);
    QVERIFY(model.undoStack().count() > 0);
    while (model.undoStack().canUndo()) model.undoStack().undo();
    QCOMPARE(xml.xmlText(), before);
    // A fresh model starts at its saved state, so undoing every step returns to it.
    QVERIFY(model.isAtSavedState());
    while (model.undoStack().canRedo()) model.undoStack().redo();
    // Redo must rebuild the exact bytes, not only an equal tree.
    QCOMPARE(xml.xmlText(), after);
}

void DocumentModelTest::unchangedElementMakesNoStep() {
    XmlDocument xml;
    xml.parse(Source);
    SecretText password;
    DocumentModel model(xml, password);
    // Setting an unchanged title and an already empty password records no step, because the model
    // compares before and after.
    model.changeElement(find(model, "A1"), [](pugi::xml_node e) { e.attribute("title").set_value("A1"); });
    model.setDocumentPassword(QString());
    QCOMPARE(model.undoStack().count(), 0);
}

void DocumentModelTest::noMoveIntoItself() {
    XmlDocument xml;
    xml.parse(Source);
    SecretText password;
    DocumentModel model(xml, password);
    const QByteArray before = xml.xmlText();
    // Moves into a node's own descendant, or onto itself, are refused.
    model.moveBefore(find(model, "A"), find(model, "A2a"));
    model.moveBefore(find(model, "A"), find(model, "A"));
    model.moveToEnd(find(model, "A"), find(model, "A2"));
    model.moveToEnd(find(model, "A"), find(model, "A"));
    // Already where it would go.
    model.moveToEnd(find(model, "B"), xml.documentElement());
    // A1 already stands directly before A2, so neither call changes the document.
    model.moveBefore(find(model, "A1"), find(model, "A2"));
    QCOMPARE(xml.xmlText(), before);
    QCOMPARE(model.undoStack().count(), 0);
}

void DocumentModelTest::savedStateFollowsTheStack() {
    XmlDocument xml;
    xml.parse(Source);
    SecretText password;
    DocumentModel model(xml, password);
    // The password step writes into the SecretText shared with the model.
    model.setDocumentPassword(QStringLiteral("secret"));
    QCOMPARE(password.view().toString(), QStringLiteral("secret"));
    QVERIFY(!model.isAtSavedState());
    // markSaved ties the saved state to the current position in the undo stack.
    model.markSaved();
    QVERIFY(model.isAtSavedState());
    // Undoing past that position clears the password and leaves the saved state.
    model.undoStack().undo();
    QVERIFY(password.isEmpty());
    QVERIFY(!model.isAtSavedState());
    // startHistory drops every step and counts the current document as saved.
    model.startHistory();
    QVERIFY(model.isAtSavedState());
    QVERIFY(!model.undoStack().canUndo());
}

// The oldest steps go once the limit is reached; the document stays as the newest step left it, and
// counts as changed even with every kept step taken back, since the oldest change cannot be undone.
void DocumentModelTest::historyIsBounded() {
    XmlDocument xml;
    xml.parse(Source);
    SecretText password;
    DocumentModel model(xml, password);
    // Runs HistoryLimit + 1 times, one step more than the history keeps.
    for (int i = 0; i <= DocumentModel::HistoryLimit; ++i)
        model.setDocumentPassword(QString::number(i));
    QCOMPARE(model.undoStack().count(), DocumentModel::HistoryLimit);
    while (model.undoStack().canUndo()) model.undoStack().undo();
    // The step that set "0" was dropped, so undoing every kept step stops with the password at
    // "0".
    QCOMPARE(password.view().toString(), QStringLiteral("0"));
    QVERIFY(!model.isAtSavedState());
}

// A view hears each node by a handle that works at the moment it hears it: before a removal, after an
// insertion or a move; the handle of a node put back by an undo is the new node.
void DocumentModelTest::signalsNameTheNodes() {
    XmlDocument xml;
    xml.parse(Source);
    SecretText password;
    DocumentModel model(xml, password);
    QStringList heard;
    const auto title = [](pugi::xml_node node) { return QString::fromUtf8(node.attribute("title").value()); };
    connect(&model, &DocumentModel::nodeInserted, this, [&](pugi::xml_node n) { heard << "+" + title(n); });
    connect(&model, &DocumentModel::nodeRemoving, this, [&](pugi::xml_node n) { heard << "-" + title(n); });
    connect(&model, &DocumentModel::nodeMoved, this, [&](pugi::xml_node n) {
        heard << ">" + title(n) + "/" + title(n.parent());
    });
    connect(&model, &DocumentModel::nodeChanged, this, [&](pugi::xml_node n) { heard << "*" + title(n); });
    // The removal is heard before it happens, and its undo is heard as an insertion of the new A2.
    model.removeElement(find(model, "A2"));
    model.undoStack().undo();
    // A move is heard after it happens, so the parent reads B. Its undo is heard with the parent
    // back at A.
    model.moveBefore(find(model, "A1"), find(model, "B1"));
    model.undoStack().undo();
    // A change is heard with the new title C, and its undo with B1 again.
    model.changeElement(find(model, "B1"), [](pugi::xml_node e) { e.attribute("title").set_value("C"); });
    model.undoStack().undo();
    QCOMPARE(heard, QStringList({"-A2", "+A2", ">A1/B", ">A1/A", "*C", "*B1"}));
}

// A copy is a new element: neither it nor anything inside it shares an identity with the original,
// which keeps its own.
void DocumentModelTest::copyHasNoIdentities() {
    XmlDocument xml;
    xml.parse("<helpcontents><section title=\"A\" uid=\"1\"><item title=\"a\" uid=\"2\" tag1=\"t\">x</item>"
              "<subsection title=\"S\"><item title=\"b\" uid=\"3\" crypt=\"true\">Yg==</item></subsection>"
              "</section></helpcontents>");
    SecretText password;
    DocumentModel model(xml, password);
    const pugi::xml_node source = find(model, "A");
    const QByteArray original = printed(source);
    // The copy goes into the root directly before its source and is returned.
    const pugi::xml_node copy = model.copyTo(source, xml.documentElement(), source);
    QVERIFY(copy.next_sibling() == source);
    QCOMPARE(printed(source), original);
    // Expected bytes are the original with each uid attribute, leading space included, removed.
    // Tags, crypt and attribute order stay.
    QCOMPARE(printed(copy), QByteArray(original).replace(" uid=\"1\"", "").replace(" uid=\"2\"", "").replace(
                                " uid=\"3\"", ""));
}

// Each step carries the language key of its name, which the window shows.
void DocumentModelTest::stepsAreNamed() {
    XmlDocument xml;
    xml.parse(Source);
    SecretText password;
    DocumentModel model(xml, password);
    model.appendElement(find(model, "B"), QStringLiteral("item"), QStringLiteral("N"), nullptr);
    model.removeElement(find(model, "N"));
    model.moveBefore(find(model, "B"), find(model, "A"));
    model.moveToEnd(find(model, "A1"), find(model, "B"));
    model.copyTo(find(model, "A1"), find(model, "B"), {});
    model.changeElement(find(model, "A2"), [](pugi::xml_node e) { e.attribute("title").set_value("R"); },
                        QStringLiteral("sStepRename"));
    model.setDocumentPassword(QStringLiteral("p"));
    QStringList names;
    // Stack texts are read oldest first.
    for (int i = 0; i < model.undoStack().count(); ++i) names << model.undoStack().text(i);
    QCOMPARE(names, QStringList({"sStepAdd", "sStepDelete", "sStepMove", "sStepMove", "sStepCopy", "sStepRename",
                                 "sStepDocumentPassword"}));
}

// What a view leaves with a subtree going out comes back with it, whichever step direction brings it.
void DocumentModelTest::returningSubtreeBringsItsNote() {
    XmlDocument xml;
    xml.parse(Source);
    SecretText password;
    DocumentModel model(xml, password);
    QStringList heard;
    // The note is the title followed by how many notes have been heard so far.
    connect(&model, &DocumentModel::subtreeLeaving, this, [&](pugi::xml_node n, QVariant& note) {
        note = QString::fromUtf8(n.attribute("title").value()) + QString::number(heard.size());
    });
    connect(&model, &DocumentModel::subtreeReturned, this,
            [&](pugi::xml_node, const QVariant& note) { heard << note.toString(); });
    // A2 leaves with note "A20" while nothing has been heard, and its undo returns it with that
    // note.
    model.removeElement(find(model, "A2"));
    model.undoStack().undo();
    // A newly added subtree is heard returning with an empty note, which makes a second entry.
    model.appendElement(find(model, "B"), QStringLiteral("item"), QStringLiteral("N"), nullptr);
    // Undoing the add sends N away as "N2", and the redo brings that note back.
    model.undoStack().undo();
    model.undoStack().redo();
    QCOMPARE(heard, QStringList({"A20", "", "N2"}));
}

// The model needs no widgets, so no QApplication is made.
QTEST_GUILESS_MAIN(DocumentModelTest)
#include "tst_documentmodel.moc"
