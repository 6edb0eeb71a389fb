#pragma once

#include <QMarginsF>
#include <QRect>
#include <QString>

class QPrinter;
class QTextDocument;

namespace scrivora {

// Lays a record out page by page into the page rectangle that the margins leave and paints it on a
// printer: a real one, a PDF file or a print preview alike.
class RecordPrinting {
public:
    // The page rectangle in printer dots: each margin (millimetres) converted at the printer's
    // resolution and rounded to the nearest dot, halves to even, inside a page of `pageSize` dots.
    static QRect pageRectangle(const QMarginsF& millimetres, int dotsPerInchX, int dotsPerInchY,
                               QSize pageSize);

    // Prints the whole text, whatever page range or selection the printer names, with the margins of
    // the printer's page layout measured from the paper's edges. The reason when printing failed,
    // else nothing.
    static QString print(const QTextDocument& text, QPrinter& printer);
};

}  // namespace scrivora
