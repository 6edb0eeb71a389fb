// The window's save when a system call of the write fails: the user reads why, the file on disk is the
// old one, and the document still counts as changed, so that nothing typed is lost.
#include "core/file_faults_fixture.h"
#include "document_files_fixture.h"
#include "localization/Messages.h"
#include "main_form_fixture.h"

#include <QtTest>

#include <cstring>

using namespace scrivora;
using namespace scrivora::testing;

class TestSaveFailures : public QObject {
    Q_OBJECT

private slots:
    void failedCallIsReportedAndChangesKept_data() {
        QTest::addColumn<FileCall>("call");
        QTest::addColumn<int>("error");
        for (const FileCall call : allFileCalls())
            QTest::newRow(fileCallName(call)) << call << (call == FileCall::Write ? ENOSPC : EIO);
    }
    void failedCallIsReportedAndChangesKept() {
        QFETCH(FileCall, call);
        QFETCH(int, error);
        MainFormHarness harness;
        TMainForm& form = harness.makeForm();
        const QString fileName = writeDocument(harness.path("doc.scv"), templateXml());
        const QByteArray before = fileBytes(fileName);
        QVERIFY(harness.openDocument(fileName));
        harness.changeDocument();
        harness.dialogs.forgetTranscript();
        const QStringList entries = folderEntries(QFileInfo(fileName).path());

        FailingFileFaults faults(call, 1, error);
        {
            const ScopedFileFaults installed(faults);
            form.mnu_SaveClick();
        }

        QVERIFY(faults.failed());
        QCOMPARE(harness.dialogs.messageTexts().size(), 1);
        QVERIFY(harness.dialogs.transcript().constFirst().startsWith("error "));
        const QString report = harness.dialogs.messageTexts().constFirst();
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
};

QTEST_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
