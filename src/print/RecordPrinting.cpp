#include "print/RecordPrinting.h"

#include "localization/Messages.h"
#include "print/PrintedLengths.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace scrivora {

namespace {

constexpr double kMillimetresPerInch = 25.4;

// std::nearbyint rounds halves to even in the default rounding mode.
int dots(double millimetres, int dotsPerInch) {
    return int(std::nearbyint(millimetres / kMillimetresPerInch * dotsPerInch));
}

// Each page shows its own lines and nothing of the next; a table or picture wider than the text still
// shows beyond the right margin, as far as the paper goes.
void printPages(QTextDocument& document, QPainter& painter, QPrinter& printer, const QRect& page,
                int paperWidth) {
    const int pages = document.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0) printer.newPage();
        const QRectF shown(-page.left(), double(index) * page.height(), paperWidth, page.height());
        painter.save();
        painter.translate(page.left(), page.top() - shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        // The context would take the window's palette: text without a colour of its own would come out
        // white on white paper under a dark theme. Paper is light, whatever the screen shows.
        context.palette = QPalette(Qt::black, Qt::white);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

}  // namespace

QRect RecordPrinting::pageRectangle(const QMarginsF& millimetres, int dotsPerInchX, int dotsPerInchY,
                                    const QRect& printableArea) {
    const int left = printableArea.left() + dots(millimetres.left(), dotsPerInchX);
    const int top = printableArea.top() + dots(millimetres.top(), dotsPerInchY);
    const int right = printableArea.left() + printableArea.width() - dots(millimetres.right(), dotsPerInchX);
    const int bottom =
        printableArea.top() + printableArea.height() - dots(millimetres.bottom(), dotsPerInchY);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The paper less the border the printer cannot print on, in printer dots from the paper's corner.
QRect RecordPrinting::printableArea(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF border = layout.minimumMargins();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const int dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    return paper.adjusted(dots(border.left(), dpiX), dots(border.top(), dpiY), -dots(border.right(), dpiX),
                          -dots(border.bottom(), dpiY));
}

QString RecordPrinting::print(const QTextDocument& text, QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFullPage(true);
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = pageRectangle(printer.pageLayout().margins(QPageLayout::Millimeter),
                                     printer.logicalDpiX(), printer.logicalDpiY(), printableArea(printer));
    if (page.width() <= 0 || page.height() <= 0) return Messages::text(QStringLiteral("sPrintNoRoom"));
    QPainter painter;
    if (!painter.begin(&printer))
        return Messages::text(QStringLiteral("sPrinterNotStarted")).arg(printer.printerName());
    const std::unique_ptr<QTextDocument> document(text.clone());
    document->setUndoRedoEnabled(false);
    PrintedLengths::scaleParagraphIndents(*document, printer);
    document->documentLayout()->setPaintDevice(&printer);
    document->setDocumentMargin(0);
    document->setPageSize(page.size());
    printPages(*document, painter, printer, page, paper.width());
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return Messages::text(QStringLiteral("sPrinterRefusedJob")).arg(printer.printerName());
    return {};
}

}  // namespace scrivora
