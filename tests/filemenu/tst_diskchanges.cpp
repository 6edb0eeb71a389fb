#include "app/document_files_fixture.h"
#include "app/record_fixture.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"
#include "window/DiskChangeBar.h"

#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

#include <cstdio>

using namespace scrivora;
using namespace scrivora::testing;

Q_DECLARE_METATYPE(Answer)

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
    void saveOverChangedFileAsks_data();
    void saveOverChangedFileAsks();
    void conflictCopiesAreNamed();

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

void TestDiskChanges::barButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("recordsAfter");
    QTest::addColumn<bool>("changed");
    QTest::newRow("reload") << "Reload" << 2 << false;
    QTest::newRow("keep mine") << "KeepMine" << 1 << true;
    QTest::newRow("merge") << "Merge" << 2 << true;
}

void TestDiskChanges::barButtons() {
    QFETCH(QString, button);
    QFETCH(int, recordsAfter);
    QFETCH(bool, changed);
    RecordHarness harness;
    QVERIFY(harness.openSection(records("Моя")));
    harness.changeDocument();
    changeFile(harness.path("records.scv"), "rewritten");
    DiskChangeBar& bar = harness.form().diskChangeBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isVisible(), 5000);
    QVERIFY(bar.saveCopyButton()->isVisible());
    QVERIFY(bar.mergeButton()->isVisible());

    QPushButton* clicked = button == "Reload"   ? bar.reloadButton()
                           : button == "Merge" ? bar.mergeButton()
                                               : bar.keepMineButton();
    QTest::mouseClick(clicked, Qt::LeftButton);

    QVERIFY(!bar.isVisible());
    QCOMPARE(recordCount(harness), recordsAfter);
    QCOMPARE(harness.form().IsDocumentChanged(), changed);
}

// A save never overwrites silently what another program wrote since the file was read: Yes
// overwrites it, No saves to another file, closing the question saves nothing. A touch asks nothing.
void TestDiskChanges::saveOverChangedFileAsks_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("fileIsMine");
    QTest::addColumn<bool>("savedElsewhere");
    QTest::newRow("overwrite") << "rewritten" << Answer::Yes << true << false;
    QTest::newRow("save to a new file") << "rewritten" << Answer::No << false << true;
    QTest::newRow("cancel") << "rewritten" << Answer::Closed << false << false;
    QTest::newRow("replaced by rename, overwrite") << "renamed" << Answer::Yes << true << false;
    QTest::newRow("touched") << "touched" << Answer::Yes << true << false;
}

void TestDiskChanges::saveOverChangedFileAsks() {
    QFETCH(QString, how);
    QFETCH(Answer, answer);
    QFETCH(bool, fileIsMine);
    QFETCH(bool, savedElsewhere);
    RecordHarness harness;
    QVERIFY(harness.openSection(records("Моя")));
    const QString fileName = harness.path("records.scv");
    const QString elsewhere = harness.path("elsewhere.scv");
    harness.changeDocument();
    changeFile(fileName, how);
    const bool asks = how != "touched";
    if (asks) harness.dialogs.answer(answer);
    if (savedElsewhere) harness.dialogs.choose(elsewhere);

    harness.form().mnu_SaveClick();

    QStringList expected;
    if (asks) expected << "ask warning " + Messages::text("sSaveOverChangedAsk");
    if (savedElsewhere) expected << SaveAsDialog;
    QCOMPARE(harness.dialogs.transcript().mid(0, expected.size()), expected);
    QCOMPARE(savedXml(fileName).contains("Изменённый раздел"), fileIsMine);
    QCOMPARE(QFileInfo::exists(elsewhere), savedElsewhere);
    QVERIFY(harness.dialogs.scriptFinished());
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

QTEST_MAIN(TestDiskChanges)
#include "tst_diskchanges.moc"
