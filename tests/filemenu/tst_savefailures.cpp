// The window's saves when a system call of the write fails: the user reads why, the file on disk is the
// old one, and the document still counts as changed, so that nothing typed is lost. The settings file
// alike keeps its old content.
#include "config/SettingsStore.h"
#include "core/file_faults_fixture.h"
#include "app/document_files_fixture.h"
#include "localization/Messages.h"
#include "app/main_form_fixture.h"
#include "settings/SettingsFile.h"

#include <QtTest>

#include <cstring>

using namespace scrivora;
using namespace scrivora::testing;

// Each test runs once per row of eachFailingCall, so every file call the save makes is failed in
// turn with its own errno.
class TestSaveFailures : public QObject {
    Q_OBJECT

private slots:
    void failedCallIsReportedAndChangesKept_data() { eachFailingCall(); }
    void failedCallIsReportedAndChangesKept() {
        QFETCH(FileCall, call);
        QFETCH(int, error);
        MainFormHarness harness;
        TMainForm& form = harness.makeForm();
        const QString fileName = writeDocument(harness.path("doc.scv"), templateXml());
        const QByteArray before = fileBytes(fileName);
        QVERIFY(harness.openDocument(fileName));
        harness.changeDocument();
        // Earlier dialogs are dropped so that the counts below see only what the failing save
        // showed.
        harness.dialogs.forgetTranscript();
        // The folder listing taken before the save lets the test show that a failed save leaves no
        // extra file beside the document.
        const QStringList entries = folderEntries(QFileInfo(fileName).path());

        FailingFileFaults faults(call, 1, error);
        {
            // The faults are installed only inside this block, so the second save below runs
            // without them.
            const ScopedFileFaults installed(faults);
            form.mnu_SaveClick();
        }

        QVERIFY(faults.failed());
        QCOMPARE(harness.dialogs.messageTexts().size(), 1);
        QVERIFY(harness.dialogs.transcript().constFirst().startsWith("error "));
        const QString report = harness.dialogs.messageTexts().constFirst();
        // The report must begin with the string0009 text and name both the file and the system's
        // text for the injected errno, e.g. the ENOSPC text in the Write row.
        QVERIFY2(report.startsWith(Messages::text("string0009")) && report.contains(fileName) &&
                     report.contains(QString::fromLocal8Bit(std::strerror(error))),
                 qPrintable(report));
        QCOMPARE(fileBytes(fileName), before);
        QCOMPARE(folderEntries(QFileInfo(fileName).path()), entries);
        QVERIFY(form.IsDocumentChanged());

        form.mnu_SaveClick();  // the fault is gone: the same save now goes through
        QCOMPARE(savedXml(fileName), form.document().XMLData.xmlText());
        QVERIFY(!form.IsDocumentChanged());
    }

    void settingsFileKeepsItsOldContent_data() { eachFailingCall(); }
    void settingsFileKeepsItsOldContent() {
        QFETCH(FileCall, call);
        QFETCH(int, error);
        MainFormHarness harness;
        const QString fileName = harness.path("settings.xml");
        const QByteArray before = settingsFileBytes(TConfig{"Arial", 9, "english", false});
        writeFileBytes(fileName, before);

        FailingFileFaults faults(call, 1, error);
        {
            const ScopedFileFaults installed(faults);
            SettingsStore(harness.dialogs, fileName).save(TConfig());
        }

        QVERIFY(faults.failed());
        QCOMPARE(fileBytes(fileName), before);
        // Only settings.xml may remain in the folder: nothing the failed write created is left
        // behind.
        QCOMPARE(folderEntries(QFileInfo(fileName).path()), QStringList{"settings.xml"});
        QCOMPARE(harness.dialogs.messageTexts().size(), 1);
        QVERIFY2(harness.dialogs.messageTexts().constFirst().contains(
                     QString::fromLocal8Bit(std::strerror(error))),
                 qPrintable(harness.dialogs.messageTexts().constFirst()));
    }

private:
    // Adds one row per entry of allFileCalls, named by fileCallName; the Write call fails with
    // ENOSPC, the errno of a full disk, and every other call with EIO.
    static void eachFailingCall() {
        QTest::addColumn<FileCall>("call");
        QTest::addColumn<int>("error");
        for (const FileCall call : allFileCalls())
            QTest::newRow(fileCallName(call)) << call << (call == FileCall::Write ? ENOSPC : EIO);
    }
};

QTEST_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
