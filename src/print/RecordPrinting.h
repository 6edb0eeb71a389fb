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
    // resolution and rounded to the nearest dot, halves to even, counted inward from the edges of the
    // printable area, so that no margin reaches into the border the printer cannot print on.
    static QRect pageRectangle(const QMarginsF& millimetres, int dotsPerInchX, int dotsPerInchY,
                               const QRect& printableArea);
    // The paper less the printer's unprintable border, in dots from the paper's corner.
    static QRect printableArea(const QPrinter& printer);

    // Prints the whole text, whatever page range or selection the printer names, with the margins of
    // the printer's page layout inside its printable area. The reason, in the interface language, when
    // printing failed, else nothing.
    static QString print(const QTextDocument& text, QPrinter& printer);
};

}  // namespace scrivora
