/*
 * Runs the print preview against a private CUPS scheduler started with no queue, so printers
 * configured on the machine itself play no part; when that scheduler cannot start, the test is
 * skipped with the reason that start() gave.
 */
#include "app/scripted_dialogs_fixture.h"
#include "cups_scheduler_fixture.h"
#include "print/TPrinterForm.h"
#include "print_record_fixture.h"

#include <QtTest>

using namespace scrivora;
using scrivora::testing::PrivateCupsScheduler;
using scrivora::testing::ScriptedUserDialogs;

// A system whose scheduler knows no printer: both buttons say so and the preview stays open.
class NoPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void bothButtonsReportTheMissingPrinter();

private:
    PrivateCupsScheduler scheduler_;
    QString schedulerMissing_;
};

void NoPrinterTest::initTestCase() {
    // Started before the form asks for printers; a failure only fills schedulerMissing_, which the
    // test checks.
    scheduler_.start(false, schedulerMissing_);
}

void NoPrinterTest::bothButtonsReportTheMissingPrinter() {
    if (!schedulerMissing_.isEmpty()) QSKIP(qPrintable(schedulerMissing_));
    ScriptedUserDialogs dialogs;
    TPrinterForm form(dialogs, testing::justifiedRecord(), QStringLiteral("Запись"), QFont());
    form.show();
    QVERIFY(!TPrinterForm::hasPrinter());
    form.PrintStartButtonClick();
    form.PrintParametersButtonClick();
    // One error per click, in the order of the clicks: start first, then parameters.
    QCOMPARE(dialogs.transcript(),
             (QStringList{QStringLiteral("error string0045"), QStringLiteral("error string0044")}));
    QVERIFY(form.isVisible());
}

QTEST_MAIN(NoPrinterTest)
#include "tst_noprinter.moc"
