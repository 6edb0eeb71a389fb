// Reading and writing the content and attributes of the element behind a tree node, and the node list.
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/XmlDocument.h"

#include <QtTest>

using namespace scrivora;

namespace {

const QByteArray kFixture =
    "<helpcontents><section title='S'>"
    "<subsection title='Sub'><item title='abc' tag2=''>abc</item>"
    "<item title='empty' tag1='t'/>"
    "<item title='locked' crypt='true'>MTLF</item>"
    "<item title='unlocked' crypt='false'>x</item>"
    "<item title='blank' crypt='true'></item></subsection>"
    "<subsection title='sealed' crypt='true'>MTLF</subsection>"
    "<subsection title='flagged' crypt='true'><item title='inner'>x</item></subsection>"
    "</section></helpcontents>";

pugi::xml_node byTitle(const XmlDocument& document, const char* title) {
    return document.dom().find_node(
        [title](pugi::xml_node n) { return std::strcmp(n.attribute("title").value(), title) == 0; });
}

}  // namespace

class TestNodeAccess : public QObject {
    Q_OBJECT

    XmlDocument document_;

private slots:
    void init() { loadDocumentContent(document_, kFixture, nullptr); }

    // Each row names the element by its title, the attribute to read, and the content and
    // attribute value expected back. A missing attribute reads as NoDataMarker, while one that is
    // present but empty reads as "", so the two cases stay apart.
    void reading_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("value");
        QTest::newRow("record text, missing date") << "abc"
                                                   << "date"
                                                   << "abc" << NoDataMarker;
        QTest::newRow("present but empty attribute") << "abc"
                                                     << "tag2"
                                                     << "abc"
                                                     << "";
        // The "empty" item has no children, so both reads give "" even though it carries tag1='t'.
        QTest::newRow("no children: attributes read empty") << "empty"
                                                            << "tag1"
                                                            << ""
                                                            << "";
        // The first child of "Sub" is an element, so its content reads empty; its own attributes
        // still read normally.
        QTest::newRow("container: element child reads empty") << "Sub"
                                                              << "title"
                                                              << ""
                                                              << "Sub";
        QTest::newRow("no attribute name") << "abc"
                                           << ""
                                           << "abc" << NoDataMarker;
    }
    void reading() {
        QFETCH(QString, node);
        QFETCH(QString, attribute);
        QFETCH(QString, content);
        QFETCH(QString, value);
        // toUtf8() makes a temporary that lives to the end of the full expression, which covers
        // the whole byTitle call.
        const pugi::xml_node element = byTitle(document_, node.toUtf8().constData());
        QVERIFY(element);
        QCOMPARE(FindContentInXMLData(document_, element), content);
        QCOMPARE(FindAttributesInXMLData(document_, element, attribute), value);
    }

    // A null element gives an empty QString from both functions, which differs from NoDataMarker.
    // A valid element handed with a default-constructed, closed XmlDocument gives NoDataMarker for
    // an attribute but an empty QString for content.
    void nullElementAndClosedDocument() {
        QCOMPARE(FindContentInXMLData(document_, pugi::xml_node()), QString());
        QCOMPARE(FindAttributesInXMLData(document_, pugi::xml_node(), "tag1"), QString());
        const pugi::xml_node element = byTitle(document_, "abc");
        XmlDocument closed;
        QCOMPARE(FindAttributesInXMLData(closed, element, "title"), NoDataMarker);
        QCOMPARE(FindContentInXMLData(closed, element), QString());
    }

    // readBack is what FindAttributesInXMLData returns right after SetAttributeInXMLData. Deleting
    // a missing attribute is harmless and still reads NoDataMarker. Writes to a childless item are
    // ignored, while containers take attribute writes.
    void writing_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("newValue");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("creates an attribute") << "abc"
                                              << "tag3"
                                              << "new"
                                              << "new";
        QTest::newRow("replaces a value") << "abc"
                                          << "tag2"
                                          << "x"
                                          << "x";
        QTest::newRow("delete marker removes") << "abc"
                                               << "tag2" << DeleteAttributeMarker << NoDataMarker;
        QTest::newRow("delete of a missing attribute") << "abc"
                                                       << "tag7" << DeleteAttributeMarker << NoDataMarker;
        QTest::newRow("no children: ignored") << "empty"
                                              << "tag1"
                                              << "changed"
                                              << "";
        QTest::newRow("container attributes") << "Sub"
                                              << "tag1"
                                              << "folder"
                                              << "folder";
    }
    void writing() {
        QFETCH(QString, node);
        QFETCH(QString, attribute);
        QFETCH(QString, newValue);
        QFETCH(QString, readBack);
        const pugi::xml_node element = byTitle(document_, node.toUtf8().constData());
        // init() reloads the fixture before each row, so a write in one row cannot change the
        // next.
        SetAttributeInXMLData(document_, element, attribute, newValue);
        QCOMPARE(FindAttributesInXMLData(document_, element, attribute), readBack);
    }

    void ignoredWriteLeavesElementUnchanged() {
        const pugi::xml_node element = byTitle(document_, "empty");
        const QByteArray before = document_.xmlText();
        SetAttributeInXMLData(document_, element, "tag1", "changed");
        QCOMPARE(document_.xmlText(), before);
        // The raw pugi attribute is checked as well, because FindAttributesInXMLData reads "" for
        // a childless element whatever its attributes hold.
        QCOMPARE(QByteArray(element.attribute("tag1").value()), QByteArray("t"));
    }

    void newAttributeJoinsAfterExisting() {
        const pugi::xml_node element = byTitle(document_, "abc");
        SetAttributeInXMLData(document_, element, "date", "01.01.2020 00:00:00");
        // A new attribute is appended after the existing title and tag2, so it becomes the last
        // attribute.
        QCOMPARE(QByteArray(element.last_attribute().name()), QByteArray("date"));
    }

    void storingCreatesTextNode() {
        const pugi::xml_node element = byTitle(document_, "empty");
        setContentInXMLData(document_, element, "{\\rtf1 new}");
        // Storing content gives the childless element a text child. After that, tag1 reads back
        // its real value "t" instead of the "" that the no-children rule gave.
        QCOMPARE(FindContentInXMLData(document_, element), QStringLiteral("{\\rtf1 new}"));
        QCOMPARE(FindAttributesInXMLData(document_, element, "tag1"), QStringLiteral("t"));
    }

    // A row counts as encrypted only when crypt='true' and the first child is non-empty text.
    // "blank" has crypt but no text, and "flagged" has crypt but an element first. "sealed" is a
    // subsection, yet it counts because it has crypt and text.
    void encryptedKind_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("crypt true with text") << "locked" << true;
        QTest::newRow("crypt false") << "unlocked" << false;
        QTest::newRow("crypt true, empty text") << "blank" << false;
        QTest::newRow("container") << "Sub" << false;
        QTest::newRow("container flagged, with text: whatever its name") << "sealed" << true;
        QTest::newRow("container flagged, element first") << "flagged" << false;
    }
    void encryptedKind() {
        QFETCH(QString, node);
        QFETCH(bool, encrypted);
        QCOMPARE(isEncryptedRecord(byTitle(document_, node.toUtf8().constData())), encrypted);
    }

    void nodeList_data() {
        QTest::addColumn<QByteArray>("xml");
        // For example, a record at depth 1 titled a1 is written "1:a1:r".
        QTest::addColumn<QStringList>("expected");  // "depth:title:r" for records, "depth:title" else
        // Subsections with an empty or missing title are left out, and their children take their
        // depth, here depth 1 under A. The non-item element x with a title is listed but is not a
        // record.
        QTest::newRow("untitled elements pass their children up")
            << QByteArray(
                   "<helpcontents><section title='A'><subsection title=''><item title='a1'/></subsection>"
                   "<subsection><item title='a2'/><x title='X'/></subsection></section></helpcontents>")
            << QStringList{"0:A", "1:a1:r", "1:a2:r", "1:X"};
        QTest::newRow("helpcontents with a title is the single top node")
            << QByteArray(
                   "<helpcontents title='Root'><section title='A'/><section title='B'/></helpcontents>")
            << QStringList{"0:Root", "1:A", "1:B"};
        // The list is in document pre-order, so section 2 comes after everything nested in section
        // 1.
        QTest::newRow("document order, nested")
            << QByteArray(
                   "<helpcontents><section title='1'><subsection title='1.1'><item title='i'/></subsection>"
                   "</section><section title='2'/></helpcontents>")
            << QStringList{"0:1", "1:1.1", "2:i:r", "0:2"};
    }
    void nodeList() {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, expected);
        XmlDocument document;
        document.parse(xml);
        QStringList actual;
        // The first arg() fills %1 with the depth, and the two-string arg() fills %2 and %3. Depth
        // 2, title i and a record give "2:i:r".
        for (const DocumentNode& node : buildNodeList(document.documentElement()))
            actual << QStringLiteral("%1:%2%3").arg(node.depth).arg(node.title, node.isRecord ? ":r" : "");
        QCOMPARE(actual, expected);
    }

    // The untitled helpcontents is not listed, so S is index 0 with parent -1 and Sub is index 1.
    // The items abc, empty, locked, unlocked and blank take indexes 2 to 6, so "blank" at index 6
    // still has parent 1.
    void nodeListParents() {
        const auto nodes = buildNodeList(document_.documentElement());
        QCOMPARE(nodes[0].parent, -1);
        QCOMPARE(nodes[1].parent, 0);
        QCOMPARE(nodes[2].parent, 1);
        QCOMPARE(nodes[6].parent, 1);
    }
};

QTEST_GUILESS_MAIN(TestNodeAccess)
#include "tst_nodeaccess.moc"
