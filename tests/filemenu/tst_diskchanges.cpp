#include "app/document_files_fixture.h"
#include "app/record_fixture.h"
#include "document/DocumentFile.h"
#include "document/XmlDocument.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "window/DiskChangeBar.h"
#include "window/MainFormWidgets.h"

#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <sys/stat.h>

#include <cstdio>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

const QString SaveAsDialog = QStringLiteral("save-file Сохранить документ справочника");
// Long enough for the watcher's notifications to settle and be looked at.
constexpr int SettleWait = 1000;

QString records(const QString& title) {
    return itemXml(title, "date=\"01.01.2000 00:00:00\"", rtfText("Текст"));
}

int recordCount(const RecordHarness& harness) {
    return harness.section()->childCount();
}

// Another program's change: the file rewritten in place, replaced by a rename, or only touched.
void changeFile(const QString& fileName, const QString& how) {
    if (how == "touched") {
        const QDateTime later = QFileInfo(fileName).lastModified().addSecs(5);
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(later, QFileDevice::FileModificationTime));
        return;
    }
    const QByteArray xml = sectionDocument(records("Моя") + records("С диска"));
    if (how == "rewritten") {
        writeDocument(fileName, xml);
        return;
    }
    const QString replacement = writeDocument(fileName + ".new", xml);
    QCOMPARE(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(fileName).constData()),
             0);
}

}  // namespace

class TestDiskChanges : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void changeOnDisk_data();
    void changeOnDisk();
    void barButtons_data();
    void barButtons();
    void watchGoesOnAfterTheBar_data();
    void watchGoesOnAfterTheBar();
    void sameContentEncipheredAnewIsNoChange_data();
    void sameContentEncipheredAnewIsNoChange();
    void saveOverChangedFileAsks_data();
    void saveOverChangedFileAsks();
    void conflictCopiesAreNamed();
    void conflictCopyOpens_data();
    void conflictCopyOpens();
    void reloadKeepsPlace();

private:
    QTemporaryDir home_;
};

void TestDiskChanges::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_STATE_HOME", home_.filePath("state").toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
}

// Without unsaved changes the document is read again, the shown record staying shown; with them the
// bar asks. A touch, and the program's own save, are no change.
void TestDiskChanges::changeOnDisk_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("localChanges");
    QTest::addColumn<bool>("reloaded");
    QTest::addColumn<bool>("barShown");
    QTest::newRow("rewritten") << "rewritten" << false << true << false;
    QTest::newRow("rewritten, local changes") << "rewritten" << true << false << true;
    QTest::newRow("replaced by rename") << "renamed" << false << true << false;
    QTest::newRow("replaced by rename, local changes") << "renamed" << true << false << true;
    QTest::newRow("touched") << "touched" << false << false << false;
    QTest::newRow("touched, local changes") << "touched" << true << false << false;
}

void TestDiskChanges::changeOnDisk() {
    QFETCH(QString, how);
    QFETCH(bool, localChanges);
    QFETCH(bool, reloaded);
    QFETCH(bool, barShown);
    RecordHarness harness;
    QVERIFY(harness.openSection(records("Моя")));
    const QString fileName = harness.path("records.scv");
    harness.click(harness.record(0));
    if (localChanges) harness.changeDocument();

    changeFile(fileName, how);

    const DiskChangeBar& bar = harness.form().diskChangeBar();
    if (reloaded) QTRY_COMPARE_WITH_TIMEOUT(recordCount(harness), 2, 5000);
    if (barShown) QTRY_VERIFY_WITH_TIMEOUT(bar.isVisible(), 5000);
    QTest::qWait(SettleWait);
    QCOMPARE(bar.isVisible(), barShown);
    QCOMPARE(recordCount(harness), reloaded ? 2 : 1);
    QCOMPARE(harness.form().IsDocumentChanged(), localChanges);
    if (reloaded) QCOMPARE(harness.form().document().currentNode, harness.record(0));
    QVERIFY(harness.dialogs.transcript().isEmpty());

    // After a reload the file is followed anew: the next change is seen as well.
    if (!reloaded) return;
    writeDocument(fileName, sectionDocument(records("Моя") + records("С диска") + records("Снова")));
    QTRY_COMPARE_WITH_TIMEOUT(recordCount(harness), 3, 5000);
}

// Keep mine leaves the next save to ask; a merge took in what is on disk, so the save after it asks
// nothing.
void TestDiskChanges::barButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("recordsAfter");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("saveAsks");
    QTest::newRow("reload") << "Reload" << 2 << false << false;
    QTest::newRow("keep mine") << "KeepMine" << 1 << true << true;
    QTest::newRow("merge") << "Merge" << 2 << true << false;
}

void TestDiskChanges::barButtons() {
    QFETCH(QString, button);
    QFETCH(int, recordsAfter);
    QFETCH(bool, changed);
    QFETCH(bool, saveAsks);
    RecordHarness harness;
    QVERIFY(harness.openSection(records("Моя")));
    harness.changeDocument();
    changeFile(harness.path("records.scv"), "rewritten");
    DiskChangeBar& bar = harness.form().diskChangeBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isVisible(), 5000);
    QVERIFY(bar.saveCopyButton()->isVisible());
    QVERIFY(bar.mergeButton()->isVisible());
    // Merge opens no dialog first, so its text promises none.
    QVERIFY(!bar.mergeButton()->text().endsWith(QStringLiteral("...")));

    QPushButton* clicked = button == "Reload"   ? bar.reloadButton()
                           : button == "Merge" ? bar.mergeButton()
                                               : bar.keepMineButton();
    QTest::mouseClick(clicked, Qt::LeftButton);

    QVERIFY(!bar.isVisible());
    QCOMPARE(recordCount(harness), recordsAfter);
    QCOMPARE(harness.form().IsDocumentChanged(), changed);

    if (!changed) return;
    harness.dialogs.forgetTranscript();
    if (saveAsks) harness.dialogs.pick(2);  // overwrite
    harness.form().mnu_SaveClick();
    QCOMPARE(harness.dialogs.transcript().filter(QRegularExpression("^choose ")).size(), saveAsks ? 1 : 0);
    QVERIFY(!harness.form().IsDocumentChanged());
    QVERIFY(harness.dialogs.scriptFinished());
}

// The bar's answers settle one change on disk, not the watch: the next change shows the bar again.
void TestDiskChanges::watchGoesOnAfterTheBar_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("keep mine") << "KeepMine";
    QTest::newRow("merge") << "Merge";
}

void TestDiskChanges::watchGoesOnAfterTheBar() {
    QFETCH(QString, button);
    RecordHarness harness;
    QVERIFY(harness.openSection(records("Моя")));
    const QString fileName = harness.path("records.scv");
    harness.changeDocument();
    changeFile(fileName, "rewritten");
    DiskChangeBar& bar = harness.form().diskChangeBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isVisible(), 5000);
    QTest::mouseClick(button == "Merge" ? bar.mergeButton() : bar.keepMineButton(), Qt::LeftButton);
    QVERIFY(!bar.isVisible());

    writeDocument(fileName, sectionDocument(records("Моя") + records("С диска") + records("Снова")));

    QTRY_VERIFY_WITH_TIMEOUT(bar.isVisible(), 5000);
}

// A password change from a shell to the same password writes the same records enciphered anew, with a
// new save date: the document's content is what counts, so neither the bar nor the save asks.
void TestDiskChanges::sameContentEncipheredAnewIsNoChange_data() {
    QTest::addColumn<bool>("localChanges");
    QTest::addColumn<bool>("savedFirst");  // the window wrote the version the shell enciphers anew
    QTest::newRow("as opened") << false << false;
    QTest::newRow("as opened, local changes") << true << false;
    QTest::newRow("as saved, local changes") << true << true;
}

void TestDiskChanges::sameContentEncipheredAnewIsNoChange() {
    QFETCH(bool, localChanges);
    QFETCH(bool, savedFirst);
    const QString password = QStringLiteral("пароль");
    RecordHarness harness;
    QVERIFY(harness.showForm());
    const QString fileName =
        writeDocument(harness.path("records.scv"), sectionDocument(records("Моя")), password);
    QVERIFY(harness.openDocument(fileName, password));
    if (savedFirst) {
        harness.changeDocument();
        QVERIFY(harness.form().SaveDocument(false));
    }
    if (localChanges) {
        harness.clickAndEdit(harness.record(0));
        harness.typeInEditor(QStringLiteral("local words"));
    }
    const QByteArray before = fileBytes(fileName);
    QTest::qWait(1100);  // a save date of another second

    XmlDocument shell;
    loadDocumentContent(shell, inflatedContent(fileName), &password);
    saveDocumentFile(shell, fileName, password);

    QVERIFY(fileBytes(fileName) != before);
    QTest::qWait(SettleWait);
    QVERIFY(!harness.form().diskChangeBar().isVisible());
    QCOMPARE(harness.form().IsDocumentChanged(), localChanges);
    harness.form().mnu_SaveClick();
    QVERIFY(harness.dialogs.transcript().filter(Messages::text("sSaveOverChangedAsk")).isEmpty());
    QVERIFY(!harness.form().IsDocumentChanged());
    QVERIFY2(harness.dialogs.scriptFinished(), qPrintable(harness.dialogs.scriptErrors().join('\n')));
}

// A save never overwrites silently what another program wrote since the file was read. It offers to
// merge what is on disk and then save, which keeps both (the choice Enter makes), to save to another
// file, or to overwrite it; Cancel, or closing the question, saves nothing. A touch asks nothing.
void TestDiskChanges::saveOverChangedFileAsks_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("choice");  // -1: the question closed
    QTest::addColumn<bool>("fileIsMine");
    QTest::addColumn<bool>("fileKeepsTheirs");
    QTest::addColumn<bool>("savedElsewhere");
    QTest::newRow("merge, then save") << "rewritten" << 0 << true << true << false;
    QTest::newRow("save to a new file") << "rewritten" << 1 << false << true << true;
    QTest::newRow("overwrite") << "rewritten" << 2 << true << false << false;
    QTest::newRow("cancel") << "rewritten" << 3 << false << true << false;
    QTest::newRow("closed") << "rewritten" << -1 << false << true << false;
    QTest::newRow("replaced by rename, overwrite") << "renamed" << 2 << true << false << false;
    QTest::newRow("replaced by rename, merge") << "renamed" << 0 << true << true << false;
    QTest::newRow("touched") << "touched" << 0 << true << false << false;
}

void TestDiskChanges::saveOverChangedFileAsks() {
    QFETCH(QString, how);
    QFETCH(int, choice);
    QFETCH(bool, fileIsMine);
    QFETCH(bool, fileKeepsTheirs);
    QFETCH(bool, savedElsewhere);
    RecordHarness harness;
    QVERIFY(harness.openSection(records("Моя")));
    const QString fileName = harness.path("records.scv");
    const QString elsewhere = harness.path("elsewhere.scv");
    harness.changeDocument();
    changeFile(fileName, how);
    const bool asks = how != "touched";
    if (asks && choice >= 0) harness.dialogs.pick(choice);
    if (asks && choice < 0) harness.dialogs.cancel();
    if (savedElsewhere) harness.dialogs.choose(elsewhere);

    harness.form().mnu_SaveClick();

    QStringList expected;
    if (asks)
        expected << QStringLiteral("choose warning %1 [%2 | %3 | %4 | %5]")
                        .arg(Messages::text("sSaveOverChangedAsk"), Messages::text("sSaveOverChangedMerge"),
                             Messages::text("sSaveOverChangedSaveAs"),
                             Messages::text("sSaveOverChangedOverwrite"), Messages::text("ButtonCancel"));
    if (savedElsewhere) expected << SaveAsDialog;
    QCOMPARE(harness.dialogs.transcript().mid(0, expected.size()), expected);
    QCOMPARE(savedXml(fileName).contains("Изменённый раздел"), fileIsMine);
    QCOMPARE(savedXml(fileName).contains("С диска"), fileKeepsTheirs);
    QCOMPARE(QFileInfo::exists(elsewhere), savedElsewhere);
    QCOMPARE(harness.form().IsDocumentChanged(), !fileIsMine && !savedElsewhere);
    QVERIFY2(harness.dialogs.scriptFinished(), qPrintable(harness.dialogs.scriptErrors().join('\n')));
}

// Read again in place, the document comes back where the user was: the same record shown, the same
// containers open, the caret where it stood.
void TestDiskChanges::reloadKeepsPlace() {
    const auto folder = [](const QString& title, const QString& items) {
        return QStringLiteral("<section title=\"%1\">%2</section>").arg(title, items);
    };
    const QString items = folder("Папка А", records("Запись А")) + folder("Папка Б", records("Запись Б"));
    RecordHarness harness;
    QVERIFY(harness.openSection(items + records("Моя")));
    RecordTree& tree = *harness.widgets().TreeView1;
    tree.collapseAllNodes();
    harness.click(static_cast<TreeNode>(harness.record(1)->child(0)));
    QTextEdit& editor = *harness.widgets().RichEdit_Content;
    QTextCursor caret = editor.textCursor();
    caret.setPosition(3);
    editor.setTextCursor(caret);

    writeDocument(harness.path("records.scv"), sectionDocument(records("С диска") + items + records("Моя")));

    QTRY_COMPARE_WITH_TIMEOUT(recordCount(harness), 4, 5000);
    QVERIFY(!harness.record(1)->isExpanded());
    QVERIFY(harness.record(2)->isExpanded());
    const TreeNode shown = harness.record(2)->child(0);
    QCOMPARE(harness.form().document().currentNode, shown);
    QCOMPARE(tree.currentItem(), shown);
    QCOMPARE(editor.textCursor().position(), 3);
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

// Copies a sync tool left beside the document are named in the bar when it opens; Merge shows only
// once something offers to merge.
void TestDiskChanges::conflictCopiesAreNamed() {
    RecordHarness harness;
    QVERIFY(harness.showForm());
    const QString fileName = writeDocument(harness.path("notes.scv"), sectionDocument(records("Моя")));
    const QString conflict = "notes.sync-conflict-20240501-101010-ABCDEF1.scv";
    writeDocument(harness.path(conflict), sectionDocument(records("Чужая")));
    DiskChangeBar& bar = harness.form().diskChangeBar();
    QObject::connect(&bar, &DiskChangeBar::mergeRequested, &bar, [] {});

    QVERIFY(harness.openDocument(fileName));

    QVERIFY(bar.isVisible());
    QVERIFY(bar.message().contains(conflict));
    QVERIFY(bar.closeButton()->isVisible());
    QVERIFY(bar.mergeButton()->isVisible());
    QVERIFY(!bar.reloadButton()->isVisible());
    harness.form().mnu_CloseFileClick();
    QVERIFY(!bar.isVisible());
}

// The bar opens a copy in place of the document: one at the press of its button, one of several from
// its menu.
void TestDiskChanges::conflictCopyOpens_data() {
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<int>("opened");
    QTest::newRow("one copy") << QStringList{"notes.sync-conflict-20240501-101010-ABCDEF1.scv"} << 0;
    QTest::newRow("second of two") << QStringList{"notes (conflicted copy 2024-05-01 101010).scv",
                                                  "notes.sync-conflict-20240502-101010-ABCDEF1.scv"}
                                   << 1;
}

void TestDiskChanges::conflictCopyOpens() {
    QFETCH(QStringList, copies);
    QFETCH(int, opened);
    RecordHarness harness;
    QVERIFY(harness.showForm());
    const QString fileName = writeDocument(harness.path("notes.scv"), sectionDocument(records("Моя")));
    for (const QString& copy : copies) writeDocument(harness.path(copy), sectionDocument(records(copy)));
    QVERIFY(harness.openDocument(fileName));
    DiskChangeBar& bar = harness.form().diskChangeBar();
    QVERIFY(bar.openCopyButton()->isVisible());

    if (copies.size() == 1) {
        QVERIFY(!bar.openCopyButton()->menu());
        QTest::mouseClick(bar.openCopyButton(), Qt::LeftButton);
    } else {
        QMenu* menu = bar.openCopyButton()->menu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), copies.size());
        const auto chosen =
            std::find_if(menu->actions().cbegin(), menu->actions().cend(),
                         [&](const QAction* action) { return action->text() == copies[opened]; });
        QVERIFY(chosen != menu->actions().cend());
        (*chosen)->trigger();
    }

    QCOMPARE(QFileInfo(harness.form().document().currentFileName).fileName(), copies[opened]);
    QCOMPARE(harness.record(0)->text(0), copies[opened]);
    QVERIFY(!bar.isVisible());
    QVERIFY(harness.dialogs.scriptFinished());
}

QTEST_MAIN(TestDiskChanges)
#include "tst_diskchanges.moc"
