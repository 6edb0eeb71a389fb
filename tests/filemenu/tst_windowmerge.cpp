// File > Merge with another document: a copy from another machine merged into the open document as one
// step that Undo takes back, three-way when a backup holds the version both had.
#include "app/document_files_fixture.h"
#include "app/main_form_fixture.h"
#include "app/tree_document_fixture.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "filemenu/DiskWatch.h"
#include "filemenu/MergeBase.h"
#include "localization/Messages.h"
#include "localization/ShownDates.h"
#include "safety/DocumentBackups.h"
#include "safety/SafetyOptions.h"
#include "search/RecordSearch.h"

#include <QAction>
#include <QCryptographicHash>
#include <QScopeGuard>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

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

// Files opened in the folder `watch` watches; the folder's own listing is not counted.
int backupsOpened(int watch) {
    alignas(inotify_event) char events[4096];
    const ssize_t length = ::read(watch, events, sizeof events);
    int opened = 0;
    for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && !(event->mask & IN_ISDIR)) ++opened;
        at += ssize_t(sizeof(inotify_event) + event->len);
    }
    return opened;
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
    void baseSearchReadsOnlyBackupsOfASizeShared_data();
    void baseSearchReadsOnlyBackupsOfASizeShared();
    void conflictDateReadsAsTheInterfaceWritesDates();
};

void TestWindowMerge::mergesAsOneStep_data() {
    QTest::addColumn<bool>("sameFile");  // theirs replaced the open document's file, as a sync tool does
    QTest::addColumn<bool>("savedFirst");  // the base was saved over once, which keeps it as a backup
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("conflicts");

    QTest::newRow("three-way: the file changed on disk, its backup is the base")
        << true << true << 1 << 1 << 1;
    QTest::newRow("three-way: the file changed on disk, the version read is the base")
        << true << false << 1 << 1 << 1;
    QTest::newRow("two-way: a conflict copy without a shared version") << false << true << 1 << 0 << 2;
}

void TestWindowMerge::mergesAsOneStep() {
    QFETCH(bool, sameFile);
    QFETCH(bool, savedFirst);
    QFETCH(int, added);
    QFETCH(int, changed);
    QFETCH(int, conflicts);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString ours = writeDocument(harness.path(QStringLiteral("notes.scv")), documentXml(BaseItems));
    QVERIFY(harness.openDocument(ours));
    editX(harness);
    if (savedFirst) QVERIFY(form.SaveDocument(false));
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

// The search for a version both documents had must not read every backup: one is read only when the
// other document has a backup of its size, so that a merge with an unrelated file costs no reading.
void TestWindowMerge::baseSearchReadsOnlyBackupsOfASizeShared_data() {
    QTest::addColumn<bool>("shared");
    QTest::newRow("no version shared") << false;
    QTest::newRow("the base shared") << true;
}

void TestWindowMerge::baseSearchReadsOnlyBackupsOfASizeShared() {
    QFETCH(bool, shared);
    MainFormHarness harness;
    const QString ours = harness.path(QStringLiteral("ours.scv"));
    const QString theirs = harness.path(QStringLiteral("theirs.scv"));
    const BackupPolicy policy = SafetyOptions::read().backups;
    const auto saveVersions = [&policy](const QString& fileName, const QByteArray& mark, int count) {
        XmlDocument document;
        for (int n = 0; n <= count; ++n) {
            document.parse(documentXml("<item title=\"" + mark + QByteArray(size_t(n + 1), 'x') + "\"/>"));
            DocumentBackups backups(fileName, policy);
            writeDocumentFile(document, fileName, {}, {}, &backups);
        }
    };
    saveVersions(ours, "ours", 4);
    // Text that does not compress: theirs are far larger than ours.
    QByteArray noise;
    for (int n = 0; n < 100; ++n)
        noise += QCryptographicHash::hash(QByteArray::number(n), QCryptographicHash::Md5).toHex();
    saveVersions(theirs, noise, 4);
    if (shared) {
        QVERIFY(QFile::copy(
            DocumentBackups(ours, policy).files().constLast().path,
            DocumentBackups(theirs, policy).folder() + QStringLiteral("/19990101-000000-000.scv")));
    }
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(DocumentBackups(ours, policy).folder()).constData(),
                              IN_OPEN) >= 0);

    const std::optional<QString> base = MergeBase::sharedBackup(ours, theirs, {});

    QCOMPARE(base.has_value(), shared);
    QCOMPARE(backupsOpened(watch) > 0, shared);
}

void TestWindowMerge::conflictDateReadsAsTheInterfaceWritesDates() {
    MainFormHarness harness;
    harness.makeForm();
    ShownDates::setInterfaceLanguage(QStringLiteral("english"));
    QLocale::setDefault(QLocale::c());  // a desktop of no language: English brings its usual format
    const auto builtIn = qScopeGuard([] {
        ShownDates::setInterfaceLanguage(QString());
        QLocale::setDefault(QLocale::system());
    });
    const QString ours = writeDocument(harness.path(QStringLiteral("notes.scv")), documentXml(BaseItems));
    QVERIFY(harness.openDocument(ours));
    editX(harness);
    const QString theirs = harness.path(QStringLiteral("notes.sync-conflict-20240506-070809-ABCDEFG.scv"));
    writeDocument(theirs, documentXml(TheirItems));

    harness.dialogs.choose(theirs);
    harness.widgets().mnu_MergeDocument->trigger();

    const QStringList tagged = titlesTagged(harness.form().document().XMLData, QStringLiteral("conflict"));
    QVERIFY(!tagged.isEmpty());
    static const QRegularExpression english(QStringLiteral(
        "^x \\(conflict: \\d{1,2}/\\d{1,2}/\\d\\d \\d{1,2}:\\d\\d:\\d\\d[ \\x{202F}][AP]M\\)$"));
    QVERIFY2(english.match(tagged.first()).hasMatch(), qPrintable(tagged.first()));
}

QTEST_MAIN(TestWindowMerge)
#include "tst_windowmerge.moc"
