/*
 * Tests record printing in three ways: pure checks of the page rectangle and of screen placement;
 * renderings into PDF files through QPrinter's own PDF output, which poppler-utils tools then
 * measure; and a full print through a private CUPS scheduler with a cups-pdf queue. The scheduler
 * is started once for the whole run. Tests that need it skip when it could not start, and tests
 * that need a poppler tool skip when that tool is missing. Each test gets fresh scripted dialogs,
 * whose transcript lists the dialogs the form opened.
 */
#include "app/scripted_dialogs_fixture.h"
#include "config/ColourTheme.h"
#include "cups_scheduler_fixture.h"
#include "localization/language_fixture.h"
#include "print/RecordPrinting.h"
#include "print/TPrinterForm.h"
#include "print_record_fixture.h"
#include "window/ScreenPlacement.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace scrivora;
using scrivora::testing::PrivateCupsScheduler;
using scrivora::testing::ScriptedUserDialogs;

namespace {

// 72 PDF points make an inch of 25.4 mm, so one millimetre is about 2.835 points.
constexpr double PointsPerMillimetre = 72.0 / 25.4;
// The longest wait for cups-pdf's file; polling stops as soon as the file appears.
constexpr int PrintTimeoutMs = 60000;

struct TextBounds {
    // Left and top start huge and right starts at zero, so the first word sets them; a page
    // without words keeps left and top at 1e9 and fails any margin check.
    double pageWidth = 0, left = 1e9, top = 1e9, right = 0;
};

// The bounds of all words on the first page, in millimetres, from pdftotext -bbox.
TextBounds firstPageBounds(const QString& pdf) {
    QProcess tool;
    // -f 1 -l 1 keeps the output to the first page, and - sends the HTML to standard output.
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                QStringLiteral("1"), pdf, QStringLiteral("-")});
    tool.waitForFinished();
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    TextBounds bounds;
    const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\""));
    // Widths and word boxes come in PDF points: A4's 595.28 points divided by PointsPerMillimetre
    // give 210 mm.
    bounds.pageWidth = page.match(html).captured(1).toDouble() / PointsPerMillimetre;
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    // Over all words: the smallest xMin and yMin and the largest xMax.
    for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
        bounds.left = std::min(bounds.left, match.captured(1).toDouble() / PointsPerMillimetre);
        bounds.top = std::min(bounds.top, match.captured(2).toDouble() / PointsPerMillimetre);
        bounds.right = std::max(bounds.right, match.captured(3).toDouble() / PointsPerMillimetre);
    }
    return bounds;
}

// The fonts a PDF uses, as pdffonts lists them.
QString pdfFonts(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdffonts"), {pdf});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// A printer that writes a PDF file on A4 paper with `margins` and a border of `border` it cannot print
// on, as a printer's driver reports it; all in millimetres.
void printToPdf(QPrinter& printer, const QString& pdf, const QMarginsF& margins, const QMarginsF& border) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The border is passed as both the margins and the minimum margins, the way a driver reports
    // what it cannot print on.
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, border, QPageLayout::Millimeter,
                       border);
    // In FullPageMode the margins are not held to that minimum, so setMargins can then set them
    // below the border.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(margins);
    printer.setPageLayout(layout);
}

// The text stands `left`, `top` and `right` millimetres in from the paper's edges, give or take one.
void verifyTextMargins(const TextBounds& bounds, double left, double top, double right) {
    const QString where = QStringLiteral("left %1 top %2 right %3 of %4 mm")
                              .arg(bounds.left)
                              .arg(bounds.top)
                              .arg(bounds.right)
                              .arg(bounds.pageWidth);
    QVERIFY2(qAbs(bounds.left - left) <= 1, qPrintable(where));
    QVERIFY2(qAbs(bounds.top - top) <= 1, qPrintable(where));
    // The right margin is the page width less the right-most word edge: a 20 mm margin on A4 means
    // the text should end near 190 mm.
    QVERIFY2(qAbs(bounds.pageWidth - right - bounds.right) <= 1, qPrintable(where));
}

QString pdfText(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The PDF that cups-pdf wrote after `since` and that holds `word`.
QString newPdfHolding(const QDateTime& since, const QString& word) {
    const QDir folder(PrivateCupsScheduler::pdfFolder());
    // QDir::Time sorts newest first, so the most recent match wins; an empty result means no such
    // PDF yet.
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
        if (file.lastModified() >= since && pdfText(file.filePath()).contains(word)) return file.filePath();
    return {};
}

// The first page of `pdf` as a picture, 50 dots an inch.
QImage firstPageImage(const QString& pdf) {
    QProcess tool;
    // With -singlefile pdftoppm writes stem.png without a page number, the name read back below.
    const QString stem = pdf + QStringLiteral(".page");
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-singlefile"),
                QStringLiteral("-png"), pdf, stem});
    tool.waitForFinished();
    // A null image results when pdftoppm wrote nothing.
    return QImage(stem + QStringLiteral(".png"));
}

}  // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Fresh dialogs for every test, so no script or transcript carries over.
    void init() { dialogs_ = ScriptedUserDialogs(); }
    void pageRectangleFollowsTheMargins_data();
    void pageRectangleFollowsTheMargins();
    void previewShowsPagesWithFiveMillimetreMargins();
    void marginsCountInsideThePrintableArea();
    void textWithoutAFontPrintsInTheEditorFont();
    void paperStaysLightUnderADarkTheme();
    void failureReasonsInTheInterfaceLanguage_data();
    void failureReasonsInTheInterfaceLanguage();
    void cancelledPrintKeepsThePreview();
    void previewOpensInsideTheScreen_data();
    void previewOpensInsideTheScreen();
    void previewBesideTheScreensEdgeStaysOnIt();
    void printReachesTheCupsPdfQueue();

private:
    PrivateCupsScheduler scheduler_;
    QString schedulerMissing_;
    ScriptedUserDialogs dialogs_;
};

// The scheduler comes first: the CUPS library reads where its server is once.
void PrintingTest::initTestCase() {
    // A failure only warns, so tests that need no CUPS still run; the others skip on
    // schedulerMissing_.
    if (!scheduler_.start(true, schedulerMissing_))
        qWarning("No private CUPS: %s", qPrintable(schedulerMissing_));
}

void PrintingTest::pageRectangleFollowsTheMargins_data() {
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QRect>("printable");
    QTest::addColumn<QRect>("rectangle");
    // A4 at 600 dpi: 210 mm by 297 mm make 4960 by 7016 dots.
    const QRect a4(0, 0, 4960, 7016);
    // 500 / 2540 x 600 = 118.11: 118 dots in from each edge of a 4960 x 7016 A4 page.
    QTest::newRow("5 mm at 600 dpi") << QMarginsF(5, 5, 5, 5) << 600 << a4
                                     << QRect(QPoint(118, 118), QPoint(4841, 6897));
    // 20 mm is 2000 / 2540 x 600 = 472.44 dots, so the right edge is 4960 - 472 - 1 = 4487, since
    // QRect's right is inclusive.
    QTest::newRow("right margin 20 mm")
        << QMarginsF(5, 5, 20, 5) << 600 << a4 << QRect(QPoint(118, 118), QPoint(4487, 6897));
    // Zero margins give the whole printable rectangle back.
    QTest::newRow("no margins") << QMarginsF() << 600 << a4 << a4;
    // The printer cannot print on 100 dots at the left, 150 at the top and 50 at the right and bottom.
    QTest::newRow("inside the printable area")
        << QMarginsF(5, 5, 5, 5) << 600 << QRect(QPoint(100, 150), QPoint(4909, 6965))
        << QRect(QPoint(218, 268), QPoint(4791, 6847));
}

void PrintingTest::pageRectangleFollowsTheMargins() {
    QFETCH(QMarginsF, margins);
    QFETCH(int, dpi);
    QFETCH(QRect, printable);
    QFETCH(QRect, rectangle);
    QCOMPARE(RecordPrinting::pageRectangle(margins, dpi, dpi, printable), rectangle);
}

// A printer that cannot print on the outer 10 mm: 5 mm margins put the text 15 mm from the paper's edges.
void PrintingTest::marginsCountInsideThePrintableArea() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed");
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bordered.pdf"));
    TPrinterForm form(dialogs_, testing::justifiedRecord(), QStringLiteral("Запись"), QFont());
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, pdf, QMarginsF(5, 5, 5, 5), QMarginsF(10, 10, 10, 10));

    // An empty string from print() means success; otherwise it holds the reason for the failure.
    QCOMPARE(RecordPrinting::print(form.text(), printer), QString());

    verifyTextMargins(firstPageBounds(pdf), 15, 15, 15);
}

// The editor shows such text in the configured font; the print-out must not fall back to the program's.
void PrintingTest::textWithoutAFontPrintsInTheEditorFont() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
        QSKIP("pdffonts (Debian package poppler-utils) is not installed");
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("font.pdf"));
    const QFont editorFont(QStringLiteral("DejaVu Serif"), 12);
    // If the application font were already DejaVu Serif, the PDF would show that font whatever
    // print() chose.
    QVERIFY(QApplication::font().family() != editorFont.family());
    // The RTF has no font table, so the text has no font of its own.
    TPrinterForm form(dialogs_, QByteArray("{\\rtf1\\ansi Words without a font\\par}"),
                      QStringLiteral("Запись"), editorFont);
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, pdf, QMarginsF(5, 5, 5, 5), QMarginsF());

    QCOMPARE(RecordPrinting::print(form.text(), printer), QString());

    const QString fonts = pdfFonts(pdf);
    // A subset prefix may come before the name that pdffonts lists, so contains() is used.
    QVERIFY2(fonts.contains(QStringLiteral("DejaVuSerif")), qPrintable(fonts));
}

// The window's dark palette is for the screen: text without a colour of its own prints black, and a
// stored colour prints as it is stored.
void PrintingTest::paperStaysLightUnderADarkTheme() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (Debian package poppler-utils) is not installed");
    QApplication::setPalette(ColourTheme::darkPalette());
    // The guard restores the default palette even when a check below fails and returns early, so
    // later tests do not inherit the dark palette.
    const auto restore = qScopeGuard([] { QApplication::setPalette(QPalette()); });
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("dark.pdf"));
    TPrinterForm form(dialogs_,
                      QByteArray("{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue128;}\\fs48 Words without a "
                                 "colour\\par\\cf1 Navy words\\par}"),
                      QStringLiteral("Запись"), QFont());
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, pdf, QMarginsF(5, 5, 5, 5), QMarginsF());

    QCOMPARE(RecordPrinting::print(form.text(), printer), QString());

    const QImage page = firstPageImage(pdf);
    QVERIFY(!page.isNull());
    int darkest = 255;
    bool navy = false;
    // Grey dots (red equal to blue) give the darkest text. A navy dot has blue more than 60 above
    // red and under 200, which anti-aliased navy meets and white paper does not.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor dot = page.pixelColor(x, y);
            if (dot.red() == dot.blue()) darkest = std::min(darkest, dot.lightness());
            navy = navy || (dot.blue() > dot.red() + 60 && dot.blue() < 200);
        }
    // Lightness under 60 means the uncoloured text printed near black.
    QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));
    QVERIFY(navy);
    // At 50 dpi the 5 mm bottom margin is about 10 dots, so a dot 5 rows above the bottom lies on
    // bare paper, which must stay white.
    QCOMPARE(page.pixelColor(page.width() / 2, page.height() - 5), QColor(Qt::white));
}

// The reason goes into a message of the interface language, so it speaks that language too: English from
// a language file that has no text for it.
void PrintingTest::failureReasonsInTheInterfaceLanguage_data() {
    QTest::addColumn<QByteArray>("languageFile");
    QTest::addColumn<QString>("reason");
    // The empty row expects the built-in Russian text; the <l/> file has no entries, and its row
    // expects the English text.
    QTest::newRow("built-in Russian") << QByteArray() << "поля не оставляют места на странице";
    QTest::newRow("a language file without it")
        << QByteArray("<l/>") << "the margins leave no room on the page";
}

void PrintingTest::failureReasonsInTheInterfaceLanguage() {
    QFETCH(QByteArray, languageFile);
    QFETCH(QString, reason);
    const testing::LanguageInForce language(languageFile);
    QTemporaryDir folder;
    TPrinterForm form(dialogs_, testing::justifiedRecord(), QStringLiteral("Запись"), QFont());
    QPrinter printer(QPrinter::HighResolution);
    // 110 mm left plus 110 mm right exceed A4's 210 mm width, so print() must return the reason.
    printToPdf(printer, folder.filePath(QStringLiteral("none.pdf")), QMarginsF(110, 5, 110, 5), QMarginsF());

    QCOMPARE(RecordPrinting::print(form.text(), printer), reason);
}

void PrintingTest::previewShowsPagesWithFiveMillimetreMargins() {
    TPrinterForm form(dialogs_, testing::justifiedRecord(), QStringLiteral("Запись 1"), QFont());
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Предварительный просмотр и печать"));
    QCOMPARE(form.printer().docName(), QStringLiteral("Запись 1"));
    // The form's own printer starts with 5 mm on every side.
    QCOMPARE(form.printer().pageLayout().margins(QPageLayout::Millimeter), QMarginsF(5, 5, 5, 5));
    auto* start = form.findChild<QPushButton*>(QStringLiteral("PrintStartButton"));
    auto* parameters = form.findChild<QPushButton*>(QStringLiteral("PrintParametersButton"));
    QVERIFY(start && parameters);
    QCOMPARE(start->text(), QStringLiteral("Печать документа..."));
    QCOMPARE(parameters->text(), QStringLiteral("Параметры страницы..."));
    auto* preview = form.findChild<QPrintPreviewWidget*>(QStringLiteral("RichEditPreview"));
    QVERIFY(preview);
    // Lays the pages out now rather than at the next paint, so pageCount reflects the record.
    preview->updatePreview();
    QVERIFY(preview->pageCount() >= 1);
    QVERIFY(form.text().toPlainText().startsWith(QStringLiteral("Скриворапечать")));
}

void PrintingTest::previewOpensInsideTheScreen_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("fits where it is") << QRect(100, 100, 1016, 741) << screen << QRect(100, 100, 1016, 741);
    // 1500 + 1016 passes 1920, so x becomes 1920 - 1016 = 904 and y stays.
    QTest::newRow("past the right edge")
        << QRect(1500, 100, 1016, 741) << screen << QRect(904, 100, 1016, 741);
    QTest::newRow("above the top") << QRect(100, -200, 1016, 741) << screen << QRect(100, 0, 1016, 741);
    // On a 1280 by 1024 screen, 900 + 741 passes 1024, so y becomes 1024 - 741 = 283, while x =
    // 2000 already fits.
    QTest::newRow("past the bottom, second screen")
        << QRect(2000, 900, 1016, 741) << QRect(1920, 0, 1280, 1024) << QRect(2000, 283, 1016, 741);
    // A window larger than the screen is cut to the screen itself.
    QTest::newRow("larger than the screen")
        << QRect(-50, -50, 1016, 741) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    // An empty screen rectangle leaves the window where it asked to be.
    QTest::newRow("no screen known") << QRect(-50, -50, 1016, 741) << QRect() << QRect(-50, -50, 1016, 741);
}

// Centred on a main window near the screen's edge, the preview opened with its buttons off the screen.
void PrintingTest::previewOpensInsideTheScreen() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(keptOnScreen(wanted, available), placed);
}

void PrintingTest::previewBesideTheScreensEdgeStaysOnIt() {
    QWidget owner;
    // The owner starts 150 dots left of the screen's right edge and 20 below its top, so the
    // 300-wide owner straddles that edge.
    owner.setGeometry(
        QRect(owner.screen()->availableGeometry().topRight() - QPoint(150, -20), QSize(300, 200)));
    TPrinterForm form(dialogs_, testing::justifiedRecord(), QStringLiteral("Запись 1"), QFont(), &owner);
    // Passes only if the form lies wholly within the available area.
    QVERIFY(owner.screen()->availableGeometry().contains(form.geometry()));
}

void PrintingTest::cancelledPrintKeepsThePreview() {
    if (!schedulerMissing_.isEmpty()) QSKIP(qPrintable(schedulerMissing_));
    // Made with new and watched by a QPointer, so the test can see whether the form deleted
    // itself.
    QPointer<TPrinterForm> form =
        new TPrinterForm(dialogs_, testing::justifiedRecord(), QStringLiteral("Запись"), QFont());
    form->show();
    // The scripted print dialog answers with cancel.
    dialogs_.cancel();
    form->PrintStartButtonClick();
    // Lets a deferred deletion run, if the click scheduled one, before the checks.
    QCoreApplication::processEvents();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    delete form;
}

// The whole text reaches the PDF, 5 mm from the left and top edges, and a right margin of 20 mm set in
// the page setup moves only the right edge.
void PrintingTest::printReachesTheCupsPdfQueue() {
    if (!schedulerMissing_.isEmpty()) QSKIP(qPrintable(schedulerMissing_));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed");
    // One second early, so a PDF stamped just before this moment still counts as new.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    QPointer<TPrinterForm> form =
        new TPrinterForm(dialogs_, testing::justifiedRecord(), QStringLiteral("Печать"), QFont());
    form->show();
    // Scripts page setup to answer 5, 5, 20, 5 mm and the print dialog to pick the cups-pdf queue;
    // the clicks below meet them in that order, as the transcript check expects.
    dialogs_.setMargins(QMarginsF(5, 5, 20, 5)).print(PrivateCupsScheduler::pdfQueueName());
    form->PrintParametersButtonClick();
    form->PrintStartButtonClick();
    QVERIFY2(dialogs_.scriptFinished(), qPrintable(dialogs_.transcript().join(u'\n')));
    QCOMPARE(dialogs_.transcript(),
             (QStringList{QStringLiteral("page-setup"), QStringLiteral("print-dialog")}));
    // The QPointer turns null only once the form is destroyed, which a print that went through
    // leads to; QTRY_VERIFY processes events while it waits.
    QTRY_VERIFY(form.isNull());
    QString pdf;
    QDeadlineTimer deadline(PrintTimeoutMs);
    // The folder is polled every 500 ms until a new PDF holding the opening word appears or the 60
    // s pass.
    while (pdf.isEmpty() && !deadline.hasExpired()) {
        QTest::qWait(500);
        pdf = newPdfHolding(started, QStringLiteral("Скриворапечать"));
    }
    QVERIFY2(!pdf.isEmpty(), qPrintable(QStringLiteral("no PDF in ") + PrivateCupsScheduler::pdfFolder()));
    const QString text = pdfText(pdf);
    const TextBounds bounds = firstPageBounds(pdf);
    // Removed before the checks, since a failing QVERIFY returns at once and would leave the file
    // behind.
    QFile::remove(pdf);
    // The closing word shows that the whole record reached the PDF, not only its start.
    QVERIFY(text.contains(QStringLiteral("конецзаписи")));
    verifyTextMargins(bounds, 5, 5, 20);
}

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
