/*
 * Tests the recent-documents menu and what the main window restores at start from its state file.
 * Every makeForm in a test gets the same stateFile() path, so a second window reads what the first
 * one wrote when it closed. XDG_CONFIG_HOME points at a temporary folder for the whole run, and
 * init deletes the StartOptions file before each test. The helpers emit aboutToShow before reading
 * the menu, and they describe the user's place as the record path, the caret position and the tree
 * outline.
 */
#include "app/document_files_fixture.h"
#include "app/main_form_fixture.h"
#include "app/tree_document_fixture.h"
#include "editor/RecordEditor.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "settings/StartOptions.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// A distinctive password, so that the test can search the state file's bytes for it.
const QString Password = QStringLiteral("Zebra-9731-pw");

// The items of the recent documents' menu as it opens: a document's as "text | tooltip", a separator
// as "-", "Clear list" as its text.
QStringList menuItems(const MainFormHarness& harness) {
    // Emitting aboutToShow does what opening the menu would do before the actions are read.
    QMenu& menu = *harness.widgets().mnu_RecentDocuments;
    emit menu.aboutToShow();
    QStringList items;
    for (const QAction* item : menu.actions()) {
        if (item->isSeparator())
            items << QStringLiteral("-");
        else if (item == harness.widgets().mnu_ClearRecentDocuments)
            items << item->text();
        else
            items << item->text() + " | " + item->toolTip();
    }
    return items;
}

// The match is on the exact text, including the "&N " prefix, and the result is nullptr when
// nothing matches; callers trigger the action directly.
QAction* menuItem(const MainFormHarness& harness, const QString& text) {
    emit harness.widgets().mnu_RecentDocuments->aboutToShow();
    for (QAction* item : harness.widgets().mnu_RecentDocuments->actions())
        if (item->text() == text) return item;
    return nullptr;
}

// Where the user is: the shown record, the tree's outline and the caret.
QString placeShown(const MainFormHarness& harness) {
    TreeNode shown = harness.form().document().currentNode;
    // "(none)" stands in for no shown record; joining the three parts lets a single comparison
    // cover them all.
    return (shown ? pathOf(shown) : QStringLiteral("(none)")) + " @" +
           QString::number(harness.widgets().RichEdit_Content->textCursor().position()) + " " +
           treeOutline(*harness.widgets().TreeView1);
}

}  // namespace

// initTestCase runs once before all slots, and init runs before each one.
class RecentDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void menuListsTheLastDocuments();
    void choosingOpensAsAnyOpenDoes();
    void missingDocumentIsTakenOff();
    void clearingTheList();
    void reopeningAtStartRestoresThePlace_data();
    void reopeningAtStartRestoresThePlace();
    void encryptedDocumentKeepsNoPassword();
    void startWithoutTheLastDocument_data();
    void startWithoutTheLastDocument();
    void windowLayoutComesBack();

private:
    // Both windows of a test use this path, so the second window starts from what the first one
    // saved on close.
    QString stateFile(const MainFormHarness& harness) const {
        return harness.path("state/scrivora/state.ini");
    }
    // Serves as XDG_CONFIG_HOME for the run and is removed together with the test object.
    QTemporaryDir config_;
};

void RecentDocumentsTest::initTestCase() {
    // Set once, before any window exists.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
}

void RecentDocumentsTest::init() {
    // Each test starts without a start-options file; only startWithoutTheLastDocument writes one.
    QFile::remove(StartOptions::defaultFile());
}

// The newest entry is listed first, and each file appears only once: reopening a.scv moves it to
// the top instead of adding it again. Each tooltip holds the canonical folder, and "&" in a name
// is doubled so it is not read as an accelerator.
void RecentDocumentsTest::menuListsTheLastDocuments() {
    MainFormHarness harness;
    harness.makeForm({}, stateFile(harness));
    QCOMPARE(menuItems(harness), QStringList({"Очистить список"}));
    // With no entries, the menu holds only the clear item, and that item is disabled.
    QVERIFY(!harness.widgets().mnu_ClearRecentDocuments->isEnabled());
    QVERIFY(QDir().mkpath(harness.path("sub")));
    for (const char* name : {"a.scv", "sub/b & c.scv", "d.scv"})
        QVERIFY(harness.openDocument(writeDocument(harness.path(name), templateXml())));
    QVERIFY(harness.openDocument(harness.path("a.scv")));
    const QString folder = QFileInfo(harness.path("a.scv")).canonicalPath();
    QCOMPARE(menuItems(harness),
             QStringList({"&1 a.scv | " + folder, "&2 d.scv | " + folder,
                          "&3 b && c.scv | " + folder + "/sub", "-", "Очистить список"}));
    QVERIFY(harness.widgets().mnu_ClearRecentDocuments->isEnabled());
}

// The same questions as any open: the open document's changes first, then plain or encrypted.
void RecentDocumentsTest::choosingOpensAsAnyOpenDoes() {
    MainFormHarness harness;
    harness.makeForm({}, stateFile(harness));
    const QString first = writeDocument(harness.path("first.scv"), templateXml());
    QVERIFY(harness.openDocument(first));
    QVERIFY(harness.openDocument(writeDocument(harness.path("second.scv"), templateXml())));
    harness.changeDocument();
    // The first reply answers the unsaved-changes question and the second answers the string0054
    // question that follows it.
    harness.dialogs.answer(Answer::No).answer(Answer::Yes);
    // first.scv is second in the menu because second.scv was opened after it.
    menuItem(harness, "&2 first.scv")->trigger();
    QCOMPARE(harness.dialogs.transcript(),
             QStringList({"ask confirmation string0037", "ask confirmation string0054"}));
    QCOMPARE(harness.form().document().currentFileName, QFileInfo(first).canonicalFilePath());
    QVERIFY(harness.dialogs.scriptFinished());
}

// Choosing an entry whose file was deleted must warn with its name, keep the open document, and
// drop the entry from both the menu and the state file.
void RecentDocumentsTest::missingDocumentIsTakenOff() {
    MainFormHarness harness;
    harness.makeForm({}, stateFile(harness));
    const QString gone = writeDocument(harness.path("gone.scv"), templateXml());
    QVERIFY(harness.openDocument(gone));
    QVERIFY(harness.openDocument(writeDocument(harness.path("kept.scv"), templateXml())));
    QVERIFY(QFile::remove(gone));
    menuItem(harness, "&2 gone.scv")->trigger();
    QCOMPARE(harness.dialogs.transcript().size(), 1);
    QVERIFY(harness.dialogs.transcript().first().startsWith("warning "));
    QVERIFY(harness.dialogs.messageTexts().first().contains(QFileInfo(gone).fileName()));
    QCOMPARE(QFileInfo(harness.form().document().currentFileName).fileName(), QStringLiteral("kept.scv"));
    QCOMPARE(menuItems(harness).first().section(" | ", 0, 0), QStringLiteral("&1 kept.scv"));
    // Three items remain: the kept entry, the separator and the clear item.
    QCOMPARE(menuItems(harness).size(), 3);
    QVERIFY(!fileBytes(stateFile(harness)).contains("gone.scv"));
}

void RecentDocumentsTest::clearingTheList() {
    MainFormHarness harness;
    harness.makeForm({}, stateFile(harness));
    QVERIFY(harness.openDocument(writeDocument(harness.path("a.scv"), templateXml())));
    // Three items: one entry, the separator and the clear item.
    QCOMPARE(menuItems(harness).size(), 3);
    harness.widgets().mnu_ClearRecentDocuments->trigger();
    QCOMPARE(menuItems(harness), QStringList({"Очистить список"}));
    QVERIFY(!fileBytes(stateFile(harness)).contains("a.scv"));
}

void RecentDocumentsTest::reopeningAtStartRestoresThePlace_data() {
    QTest::addColumn<QStringList>("expanded");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("caret");
    // Each row gives the containers left expanded, the record shown (none when empty) and the
    // caret position within its text.
    QTest::newRow("record deep inside") << QStringList({"A", "A/A1", "A/A1/A13"}) << "A/A1/A13/a131" << 5;
    QTest::newRow("inside a collapsed container") << QStringList({"B"}) << "A/A4/a41" << 2;
    QTest::newRow("top-level record, all closed") << QStringList() << "T" << 6;
    QTest::newRow("no record shown") << QStringList({"A", "B"}) << QString() << 0;
}

void RecentDocumentsTest::reopeningAtStartRestoresThePlace() {
    QFETCH(QStringList, expanded);
    QFETCH(QString, shown);
    QFETCH(int, caret);
    MainFormHarness harness;
    harness.makeForm({}, stateFile(harness));
    const QString fileName = writeDocument(harness.path("tree.scv"), treeTestXml());
    QVERIFY(harness.openDocument(fileName));
    RecordTree& tree = *harness.widgets().TreeView1;
    if (!shown.isEmpty()) clickNode(harness, shown);
    // Collapsing after the click lets a row show a record that sits inside a collapsed container.
    tree.collapseAllNodes();
    for (const QString& path : expanded) nodeAt(tree, path)->setExpanded(true);
    QTextCursor cursor = harness.widgets().RichEdit_Content->textCursor();
    cursor.setPosition(caret);
    harness.widgets().RichEdit_Content->setTextCursor(cursor);
    const QString before = placeShown(harness);
    // Closing writes the state, and the new window must then reopen the document without any
    // dialog and restore the same place.
    QVERIFY(harness.form().close());

    harness.makeForm({}, stateFile(harness));
    QCOMPARE(harness.dialogs.transcript(), QStringList());
    QCOMPARE(harness.form().document().currentFileName, QFileInfo(fileName).canonicalFilePath());
    QCOMPARE(placeShown(harness), before);
    if (!shown.isEmpty())
        QCOMPARE(harness.widgets().RichEdit_Content->toPlainText(), "text " + shown.section('/', -1));
}

// The state file knows that the document was encrypted, never its password, nor what it holds.
void RecentDocumentsTest::encryptedDocumentKeepsNoPassword() {
    MainFormHarness harness;
    harness.makeForm({}, stateFile(harness));
    const QString fileName = writeDocument(harness.path("secret.scv"), treeTestXml(), Password);
    QVERIFY(harness.openDocument(fileName, Password));
    clickNode(harness, "A/A1/a12");
    QVERIFY(harness.form().close());
    const QByteArray state = fileBytes(stateFile(harness));
    QVERIFY(state.contains("secret.scv"));
    // The state file must contain neither the password, nor the shown record's name, nor any
    // record text.
    for (const QByteArray& secret : {Password.toUtf8(), QByteArray("a12"), QByteArray("text a1")})
        QVERIFY2(!state.contains(secret), secret.constData());

    // The password is queued before the window starts, because reopening an encrypted document
    // must prompt for it.
    harness.dialogs.type(Password);
    harness.makeForm({}, stateFile(harness));
    QCOMPARE(harness.dialogs.transcript(), QStringList({passwordPrompt("string0051", "string0052")}));
    QVERIFY(!harness.form().document().filePassword.isEmpty());
    QCOMPARE(pathOf(harness.form().document().currentNode), QStringLiteral("A/A1/a12"));
    QVERIFY(harness.form().windowTitle().endsWith(" (зашифрован)"));
}

void RecentDocumentsTest::startWithoutTheLastDocument_data() {
    QTest::addColumn<bool>("reopeningOff");
    QTest::addColumn<bool>("lastRemoved");
    QTest::addColumn<QString>("argument");  // "other": other.scv
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("opened");  // "(new)": a new document, never saved
    // Each row gives the start-up condition, the questions expected and the document expected to
    // be open.
    QTest::newRow("reopening turned off") << true << false << QString() << QStringList() << QString();
    QTest::newRow("last document gone") << false << true << QString() << QStringList() << QString();
    QTest::newRow("document named on the command line")
        << false << false << "other" << QStringList({"ask confirmation string0054"}) << "other.scv";
    QTest::newRow("new document asked for") << false << false << "--new" << QStringList() << "(new)";
}

void RecentDocumentsTest::startWithoutTheLastDocument() {
    QFETCH(bool, reopeningOff);
    QFETCH(bool, lastRemoved);
    QFETCH(QString, argument);
    QFETCH(QStringList, asked);
    QFETCH(QString, opened);
    MainFormHarness harness;
    harness.makeForm({}, stateFile(harness));
    const QString last = writeDocument(harness.path("last.scv"), templateXml());
    const QString other = writeDocument(harness.path("other.scv"), templateXml());
    QVERIFY(harness.openDocument(last));
    QVERIFY(harness.form().close());
    // StartOptions{false} writes reopening off to the default file, which init removes before the
    // next test.
    if (reopeningOff) QVERIFY(StartOptions{false}.write());
    if (lastRemoved) QVERIFY(QFile::remove(last));
    if (argument == "other") harness.dialogs.answer(Answer::Yes);

    // The command line holds either the other document's path or the literal argument, such as
    // "--new".
    harness.makeForm(argument.isEmpty() ? QStringList() : QStringList{argument == "other" ? other : argument},
                     stateFile(harness));
    QCOMPARE(harness.dialogs.transcript(), asked);
    const DocumentState& document = harness.form().document();
    QCOMPARE(document.isOpen(), !opened.isEmpty());
    // "(new)" stands for an open document that has no file name.
    QCOMPARE(document.currentFileName.isEmpty() && document.isOpen()
                 ? QStringLiteral("(new)")
                 : QFileInfo(document.currentFileName).fileName(),
             opened);
}

void RecentDocumentsTest::windowLayoutComesBack() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm({}, stateFile(harness));
    // The size is taken beyond both the minimum size hint and a common default, so that restoring
    // it cannot pass by chance.
    form.resize(form.minimumSizeHint().expandedTo(QSize(1000, 700)) + QSize(31, 17));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    harness.widgets().Splitter1->setSizes({180, 700});
    const QList<int> sizes = harness.widgets().Splitter1->sizes();
    const QSize size = form.size();
    QVERIFY(form.close());

    TMainForm& again = harness.makeForm({}, stateFile(harness));
    // The window size must come back before the window is shown, while the splitter sizes are
    // compared only once the window is exposed.
    QCOMPARE(again.size(), size);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(harness.widgets().Splitter1->sizes(), sizes);
}

// QTEST_MAIN supplies main(), and the moc include is needed for the Q_OBJECT class declared in
// this file.
QTEST_MAIN(RecentDocumentsTest)
#include "tst_recentdocuments.moc"
