// The tree's rows against the document: after every step of the document's model, done, undone and done
// again, walking the rows gives the titled elements of the XML in document order, each row naming its own
// element, whether the rows were made before the step or only asked for after it.
#include "document/NodeList.h"
#include "document/XmlDocument.h"
#include "model/DocumentModel.h"
#include "records/RecordTreeModel.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

using namespace scrivora;

// Registers the std::function type so a QTest data column can hold it.
Q_DECLARE_METATYPE(std::function<void(scrivora::DocumentModel&)>)

namespace {

using Change = std::function<void(DocumentModel&)>;

// Comments, an untitled wrapper whose records show under their section, an empty container and a
// container of many records.
const QByteArray Source =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<helpcontents><!-- top -->"
    "<section title=\"A\"><!-- note -->"
    "<item title=\"A1\">one</item>"
    "<subsection title=\"A2\"><item title=\"A2a\">text</item></subsection>"
    "<wrapper><item title=\"W1\">w</item><item title=\"W2\">w</item></wrapper>"
    "<item title=\"A3\">three</item>"
    "</section>"
    "<section title=\"B\"><subsection title=\"B1\"/><item title=\"B2\">two</item></section>"
    "<section title=\"C\"><item title=\"C1\"/><item title=\"C2\"/><item title=\"C3\"/><item title=\"C4\"/>"
    "<item title=\"C5\"/><item title=\"C6\"/></section>"
    "</helpcontents>";

// Another version of it, for a merge that replaces everything.
const QByteArray Merged =
    "<helpcontents update_date=\"02.01.2020 10:00:00\"><section title=\"B\"><item title=\"B2\">new</item>"
    "</section><!-- kept --><section title=\"D\"><wrapper><item title=\"D1\"/></wrapper></section>"
    "</helpcontents>";

// Returns the first node anywhere in the DOM whose title attribute equals title. An element
// without a title reads as "", and no match gives a null node.
pugi::xml_node find(DocumentModel& model, const char* title) {
    return model.xml().dom().find_node([title](pugi::xml_node node) {
        return std::strcmp(node.attribute("title").value(), title) == 0;
    });
}

// One line a node: its depth, label and element, in top-down order.
QStringList outlineOf(const std::vector<DocumentNode>& nodes) {
    // One line per node: "depth title address". The element's internal object address ties each
    // line to one element, so two outlines match only when the same elements appear in the same
    // places.
    QStringList lines;
    for (const DocumentNode& node : nodes)
        lines << QStringLiteral("%1 %2 %3")
                     .arg(node.depth)
                     .arg(node.title)
                     .arg(reinterpret_cast<quintptr>(node.element.internal_object()));
    return lines;
}

// Depth-first over the rows from parent, depth 0 at the top level. For every row visited it checks
// that indexOf maps the element back to the same index and that hasChildren agrees with rowCount.
void walk(const RecordTreeModel& rows, const QModelIndex& parent, int depth, QStringList& lines) {
    for (int row = 0; row < rows.rowCount(parent); ++row) {
        const QModelIndex index = rows.index(row, 0, parent);
        const pugi::xml_node element = RecordTreeModel::elementOf(index);
        lines << QStringLiteral("%1 %2 %3")
                     .arg(depth)
                     .arg(index.data().toString())
                     .arg(reinterpret_cast<quintptr>(element.internal_object()));
        QCOMPARE(rows.indexOf(element), index);
        QCOMPARE(rows.hasChildren(index), rows.rowCount(index) > 0);
        walk(rows, index, depth + 1, lines);
    }
}

// Starts the walk at the invisible root.
QStringList outlineOf(const RecordTreeModel& rows) {
    QStringList lines;
    walk(rows, {}, 0, lines);
    return lines;
}

// Members are built in declaration order: the XML is parsed, the model is built over it, the rows
// show the document element and then follow the model so each step reaches them. The tester is
// attached last, checking every signal the rows send and failing the running QtTest test on any
// breach.
struct Fixture {
    XmlDocument xml;
    SecretText password;
    std::unique_ptr<DocumentModel> model;
    RecordTreeModel rows;
    std::unique_ptr<QAbstractItemModelTester> tester;

    Fixture() {
        xml.parse(Source);
        model = std::make_unique<DocumentModel>(xml, password);
        rows.showDocument(xml.documentElement());
        rows.follow(*model);
        tester = std::make_unique<QAbstractItemModelTester>(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The reference outline, rebuilt from the current XML by buildNodeList every time it is
    // called.
    QStringList expected() const { return outlineOf(buildNodeList(xml.documentElement())); }
};

}  // namespace

class TestRecordTreeModel : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowTheDocument_data();
    void rowsFollowTheDocument();
    void rowsAreMadeWhenAskedFor();
    void dropsKeepTheMovingRule_data();
    void dropsKeepTheMovingRule();
    void dropFromAnotherTreeIsRefused();
    void editedLabelIsAnnouncedNotWritten();
};

void TestRecordTreeModel::rowsFollowTheDocument_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("walkedBefore");
    // Adds each change twice: once with every row walked before the change, and once with rows
    // made only after it.
    const auto both = [](const char* name, const Change& change) {
        QTest::addRow("%s, rows made before", name) << change << true;
        QTest::addRow("%s, rows made after", name) << change << false;
    };
    both("insert a record", [](DocumentModel& m) {
        const QString text = QStringLiteral("Введите текст");
        m.appendElement(find(m, "A"), QStringLiteral("item"), QStringLiteral("Новая"), &text);
    });
    both("insert a top-level section", [](DocumentModel& m) {
        m.appendElement(m.xml().documentElement(), QStringLiteral("section"), QStringLiteral("N"), nullptr);
    });
    both("insert into an empty container", [](DocumentModel& m) {
        m.appendElement(find(m, "B1"), QStringLiteral("item"), QStringLiteral("B1a"), nullptr);
    });
    both("remove a record", [](DocumentModel& m) { m.removeElement(find(m, "A1")); });
    both("remove a section", [](DocumentModel& m) { m.removeElement(find(m, "A")); });
    both("remove the only child", [](DocumentModel& m) { m.removeElement(find(m, "A2a")); });
    // A has a comment before A1, so moving A2 in front of A1 has to step over it.
    both("move up past a comment", [](DocumentModel& m) { m.moveBefore(find(m, "A2"), find(m, "A1")); });
    both("move down", [](DocumentModel& m) { m.moveBefore(find(m, "C2"), find(m, "C5")); });
    // A2a leaves A2 and lands one level up, before A1 in A.
    both("move a level up", [](DocumentModel& m) { m.moveBefore(find(m, "A2a"), find(m, "A1")); });
    both("move into another section", [](DocumentModel& m) { m.moveBefore(find(m, "A1"), find(m, "B2")); });
    // The wrapper has no title, so A3 moved into it still shows under A.
    both("move into a wrapper", [](DocumentModel& m) { m.moveBefore(find(m, "A3"), find(m, "W2")); });
    both("move out of a wrapper", [](DocumentModel& m) { m.moveBefore(find(m, "W1"), find(m, "B")); });
    both("move to the end of its own container", [](DocumentModel& m) { m.moveToEnd(find(m, "C1"), find(m, "C")); });
    both("move a section down", [](DocumentModel& m) { m.moveBefore(find(m, "B"), find(m, "A")); });
    both("copy a container", [](DocumentModel& m) { m.copyTo(find(m, "A2"), find(m, "B"), find(m, "B2")); });
    both("copy a section to the end",
         [](DocumentModel& m) { m.copyTo(find(m, "A"), m.xml().documentElement(), {}); });
    both("rename", [](DocumentModel& m) {
        m.changeElement(find(m, "C3"), [](pugi::xml_node e) { e.attribute("title").set_value("Ё"); });
    });
    both("merge replacing everything", [](DocumentModel& m) {
        XmlDocument other;
        other.parse(Merged);
        // Replaces the whole content with Merged's root element, under the step name sStepMerge.
        m.replaceContent(other.documentElement(), QStringLiteral("sStepMerge"));
    });
    both("several steps", [](DocumentModel& m) {
        m.removeElement(find(m, "A2"));
        m.moveBefore(find(m, "B2"), find(m, "A1"));
        m.appendElement(find(m, "B"), QStringLiteral("subsection"), QStringLiteral("S"), nullptr);
        m.moveToEnd(find(m, "C"), find(m, "B"));
    });
}

void TestRecordTreeModel::rowsFollowTheDocument() {
    QFETCH(Change, change);
    QFETCH(bool, walkedBefore);
    Fixture f;
    // Walking first builds every row, so the change has to update rows that already exist.
    if (walkedBefore) QCOMPARE(outlineOf(f.rows), f.expected());

    change(*f.model);
    QCOMPARE(outlineOf(f.rows), f.expected());
    // Undoes every step and then redoes every step, comparing after each one.
    while (f.model->undoStack().canUndo()) {
        f.model->undoStack().undo();
        QCOMPARE(outlineOf(f.rows), f.expected());
    }
    while (f.model->undoStack().canRedo()) {
        f.model->undoStack().redo();
        QCOMPARE(outlineOf(f.rows), f.expected());
    }
}

// A large document opens to the rows of its top level only; a node deep inside it still has an index,
// its ancestors' rows made on the way.
void TestRecordTreeModel::rowsAreMadeWhenAskedFor() {
    Fixture f;
    QSignalSpy inserted(&f.rows, &QAbstractItemModel::rowsInserted);
    // W2's titled siblings under A are A1, A2, W1 and W2, because the wrapper itself makes no row.
    // That puts W2 at row 3.
    const QModelIndex deep = f.rows.indexOf(find(*f.model, "W2"));
    QVERIFY(deep.isValid());
    QCOMPARE(deep.data().toString(), QStringLiteral("W2"));
    QCOMPARE(deep.parent().data().toString(), QStringLiteral("A"));
    QCOMPARE(deep.row(), 3);
    // Rows made on demand are not announced as insertions.
    QCOMPARE(inserted.count(), 0);
    // A's first child is a comment, and the document element is the invisible root; neither has an
    // index.
    QVERIFY(!f.rows.indexOf(find(*f.model, "A").first_child()).isValid());
    QVERIFY(!f.rows.indexOf(f.xml.documentElement()).isValid());
}

// An empty parent means the top level, and row -1 means the end of that parent.
void TestRecordTreeModel::dropsKeepTheMovingRule_data() {
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("into another section") << "A1" << "B" << 0 << false << true;
    QTest::newRow("last in another section") << "A1" << "B" << -1 << false << true;
    QTest::newRow("into an empty container") << "A1" << "B1" << -1 << false << false;
    QTest::newRow("into itself") << "A" << "A" << 0 << false << false;
    QTest::newRow("inside its own subtree") << "A" << "A2" << 0 << false << false;
    // C3 is row 2 in C. Moving it just before itself is refused, while copying it there is
    // allowed.
    QTest::newRow("just before itself") << "C3" << "C" << 2 << false << false;
    QTest::newRow("copy just before itself") << "C3" << "C" << 2 << true << true;
    QTest::newRow("up to the top level") << "A1" << "" << 0 << false << false;
    QTest::newRow("a section among sections") << "C" << "" << 0 << false << true;
}

void TestRecordTreeModel::dropsKeepTheMovingRule() {
    QFETCH(QString, dragged);
    QFETCH(QString, parent);
    QFETCH(int, row);
    QFETCH(bool, copy);
    QFETCH(bool, allowed);
    Fixture f;
    const QModelIndex node = f.rows.indexOf(find(*f.model, dragged.toUtf8().constData()));
    const QModelIndex target = parent.isEmpty() ? QModelIndex() : f.rows.indexOf(find(*f.model, parent.toUtf8().constData()));
    const std::unique_ptr<QMimeData> data(f.rows.mimeData({node}));
    const Qt::DropAction action = copy ? Qt::CopyAction : Qt::MoveAction;
    // canDropMimeData and dropMimeData must agree on every row.
    QCOMPARE(f.rows.canDropMimeData(data.get(), action, row, 0, target), allowed);

    QSignalSpy dropped(&f.rows, &RecordTreeModel::nodeDropped);
    const QByteArray before = f.xml.xmlText();
    QCOMPARE(f.rows.dropMimeData(data.get(), action, row, 0, target), allowed);
    QCOMPARE(dropped.count(), allowed ? 1 : 0);
    // A drop only sends nodeDropped and leaves the XML untouched. Applying the drop is left to
    // whoever receives the signal.
    QCOMPARE(f.xml.xmlText(), before);
    if (!allowed) return;
    const auto drop = dropped.first().first().value<TreeDrop>();
    QCOMPARE(drop.node, RecordTreeModel::elementOf(node));
    QCOMPARE(drop.parent, parent.isEmpty() ? f.xml.documentElement() : RecordTreeModel::elementOf(target));
    // before is null for row -1, and otherwise the element currently at that row of the target.
    QCOMPARE(drop.before, row < 0 ? pugi::xml_node() : RecordTreeModel::elementOf(f.rows.index(row, 0, target)));
    QCOMPARE(drop.copy, copy);
}

void TestRecordTreeModel::dropFromAnotherTreeIsRefused() {
    Fixture f;
    // other parses the same Source, yet its mime data must still be refused by f's rows.
    Fixture other;
    const QModelIndex node = other.rows.indexOf(find(*other.model, "A1"));
    const std::unique_ptr<QMimeData> data(other.rows.mimeData({node}));
    const QModelIndex target = f.rows.indexOf(find(*f.model, "B"));
    QVERIFY(!f.rows.canDropMimeData(data.get(), Qt::MoveAction, 0, 0, target));
    QVERIFY(!f.rows.dropMimeData(data.get(), Qt::MoveAction, 0, 0, target));
}

void TestRecordTreeModel::editedLabelIsAnnouncedNotWritten() {
    Fixture f;
    const QModelIndex node = f.rows.indexOf(find(*f.model, "C2"));
    QSignalSpy edited(&f.rows, &RecordTreeModel::labelEdited);
    const QByteArray before = f.xml.xmlText();
    // setData sends labelEdited with the new text as its second argument and shows that text, but
    // does not write it to the XML.
    QVERIFY(f.rows.setData(node, QStringLiteral("Ёлка")));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().at(1).toString(), QStringLiteral("Ёлка"));
    QCOMPARE(node.data().toString(), QStringLiteral("Ёлка"));
    QCOMPARE(f.xml.xmlText(), before);
    // The step that renames the element brings the label back to the title.
    f.model->changeElement(RecordTreeModel::elementOf(node), [](pugi::xml_node e) { e.attribute("title").set_value("X"); });
    QCOMPARE(node.data().toString(), QStringLiteral("X"));
}

QTEST_MAIN(TestRecordTreeModel)
#include "tst_recordtreemodel.moc"
