// File > Merge with another document: a copy from another machine merged into the open document as one
// step that Undo takes back, three-way when a backup holds the version both had.
#include "app/document_files_fixture.h"
#include "app/main_form_fixture.h"
#include "app/tree_document_fixture.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "localization/Messages.h"
#include "filemenu/DiskWatch.h"
#include "search/RecordSearch.h"

#include <QAction>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

QByteArray documentXml(const QByteArray& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section title=\"S\">" + items +
           "</section></helpcontents>";
}

const QByteArray BaseItems = "<item title=\"x\">one</item><item title=\"y\">two</item>";
// Theirs: x and y edited, w added.
const QByteArray TheirItems =
    "<item title=\"x\">theirs x</item><item title=\"y\">theirs y</item><item title=\"w\">new</item>";

QStringList titlesTagged(const XmlDocument& document, const QString& tag) {
    const std::vector<DocumentNode> nodes = buildNodeList(document.documentElement());
    QStringList titles;
    for (const int index : RecordSearch(document, {false, false, true}).find(nodes, tag))
        titles << nodes[static_cast<size_t>(index)].title;
    return titles;
}

// Ours: x edited in the window.
void editX(MainFormHarness& harness) {
    DocumentState& document = harness.form().document();
    const pugi::xml_node x = document.XMLData.documentElement().first_child().first_child();
    document.model.changeElement(x, [&](pugi::xml_node element) {
        setContentInXMLData(document.XMLData, element, QStringLiteral("ours x"));
    });
}

}  // namespace

class TestWindowMerge : public QObject {
    Q_OBJECT

private slots:
    void mergesAsOneStep_data();
    void mergesAsOneStep();
    void unreadableDocumentChangesNothing();
    void backupTheDocumentNeverHadIsNoBase();
    void reportsDeletionsAndTheTreeShowsElementsOnly();
};

void TestWindowMerge::mergesAsOneStep_data() {
    QTest::addColumn<bool>("sameFile");  // theirs replaced the open document's file, as a sync tool does
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("conflicts");

    QTest::newRow("three-way: the file changed on disk, its backup is the base") << true << 1 << 1 << 1;
    QTest::newRow("two-way: a conflict copy without a shared version") << false << 1 << 0 << 2;
}

void TestWindowMerge::mergesAsOneStep() {
    QFETCH(bool, sameFile);
    QFETCH(int, added);
    QFETCH(int, changed);
    QFETCH(int, conflicts);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString ours = writeDocument(harness.path(QStringLiteral("notes.scv")), documentXml(BaseItems));
    QVERIFY(harness.openDocument(ours));
    editX(harness);
    if (sameFile) QVERIFY(form.SaveDocument(false));  // keeps the base as a backup
    editX(harness);
    const QString theirs =
        sameFile ? ours : harness.path(QStringLiteral("notes.sync-conflict-20240506-070809-ABCDEFG.scv"));
    writeDocument(theirs, documentXml(TheirItems));
    const QByteArray onDisk = fileBytes(ours);
    const QByteArray before = form.document().XMLData.xmlText();

    harness.dialogs.choose(theirs);
    harness.widgets().mnu_MergeDocument->trigger();

    QString report =
        Messages::text(QStringLiteral("sMergeDocumentDone")).arg(added).arg(changed).arg(0).arg(conflicts);
    report += u'\r' + Messages::text(QStringLiteral("sMergeDocumentConflicts"));
    QCOMPARE(harness.dialogs.messageTexts(), QStringList{report});
    QVERIFY(harness.dialogs.scriptFinished());
    const XmlDocument& merged = form.document().XMLData;
    const QStringList tagged = titlesTagged(merged, QStringLiteral("conflict"));
    QCOMPARE(tagged.size(), conflicts);
    QVERIFY(tagged.first().startsWith(QStringLiteral("x (conflict: ")));
    QVERIFY(merged.xmlText().contains("theirs y"));
    QVERIFY(merged.xmlText().contains("ours x"));
    QVERIFY(merged.xmlText().contains("title=\"w\""));
    verifyTreeMirrorsDocument(harness);
    QVERIFY(form.IsDocumentChanged());
    QCOMPARE(fileBytes(ours), onDisk);

    form.document().model.undoStack().undo();
    QCOMPARE(form.document().XMLData.xmlText(), before);
    verifyTreeMirrorsDocument(harness);
}

void TestWindowMerge::unreadableDocumentChangesNothing() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QVERIFY(harness.openDocument(
        writeDocument(harness.path(QStringLiteral("notes.scv")), documentXml(BaseItems))));
    const QByteArray before = form.document().XMLData.xmlText();
    harness.dialogs.choose(writeFileBytes(harness.path(QStringLiteral("other.scv")), "not a document"));
    harness.widgets().mnu_MergeDocument->trigger();
    QCOMPARE(harness.dialogs.messageTexts().size(), 1);
    QVERIFY(harness.dialogs.messageTexts().first().startsWith(
        Messages::text(QStringLiteral("sMergeDocumentUnreadable")).section(QStringLiteral("%1"), 0, 0)));
    QCOMPARE(form.document().XMLData.xmlText(), before);
    QVERIFY(!form.IsDocumentChanged());
    QVERIFY(form.document().model.undoStack().count() == 0);
}

// The file's newest backup need not be a version the open document had: read again from what another
// program wrote, the document does not descend from it. Taken for the base, it would make an edit of
// ours that happens to match it look like no change, and theirs would silently replace it.
void TestWindowMerge::backupTheDocumentNeverHadIsNoBase() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString file = writeDocument(harness.path(QStringLiteral("notes.scv")), documentXml(BaseItems));
    QVERIFY(harness.openDocument(file));
    editX(harness);
    QVERIFY(form.SaveDocument(false));
    harness.changeDocument();
    QVERIFY(form.SaveDocument(false));  // the newest backup holds "ours x"
    writeDocument(file, documentXml(BaseItems));
    form.diskWatch().check();  // unchanged, the document reads the file again
    QVERIFY(!form.document().XMLData.xmlText().contains("ours x"));
    editX(harness);
    writeDocument(file, documentXml(TheirItems));

    harness.dialogs.choose(file);
    harness.widgets().mnu_MergeDocument->trigger();

    QVERIFY(harness.dialogs.scriptFinished());
    const QByteArray merged = form.document().XMLData.xmlText();
    QVERIFY(merged.contains("ours x"));
    QVERIFY(merged.contains("theirs x"));
}

// Theirs deleted a record, and the document holds a comment beside its section: the report counts the
// deletion, and the tree, rebuilt from the merged children, shows no node for the comment.
void TestWindowMerge::reportsDeletionsAndTheTreeShowsElementsOnly() {
    const auto withComment = [](const QByteArray& items) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><!-- kept by hand --><section "
               "title=\"S\">" +
               items + "</section></helpcontents>";
    };
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString file = writeDocument(harness.path(QStringLiteral("notes.scv")), withComment(BaseItems));
    QVERIFY(harness.openDocument(file));
    editX(harness);
    QVERIFY(form.SaveDocument(false));
    QByteArray theirs = form.document().XMLData.xmlText();
    QVERIFY(theirs.contains("<!-- kept by hand -->"));
    QVERIFY(theirs.contains("<item title=\"y\">two</item>"));
    writeDocument(file, theirs.replace("<item title=\"y\">two</item>", ""));

    harness.dialogs.choose(file);
    harness.widgets().mnu_MergeDocument->trigger();

    QCOMPARE(harness.dialogs.messageTexts(),
             QStringList{Messages::text(QStringLiteral("sMergeDocumentDone")).arg(0).arg(0).arg(1).arg(0)});
    QVERIFY(!form.document().XMLData.xmlText().contains("title=\"y\""));
    QVERIFY(form.document().XMLData.xmlText().contains("<!-- kept by hand -->"));
    verifyTreeMirrorsDocument(harness);
}

QTEST_MAIN(TestWindowMerge)
#include "tst_windowmerge.moc"
