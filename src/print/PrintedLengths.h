#pragma once

class QPaintDevice;
class QTextDocument;

namespace scrivora {

// Qt lays a document out for a printer with its tab stops, spacing, list indents and table widths
// turned into the printer's dots, but a paragraph's left and right margins and first-line indent as
// they are, screen pixels taken for dots: at 1200 dpi a 72-point indent prints as less than 6
// points. The document printed has these converted first.
class PrintedLengths {
public:
    static void scaleParagraphIndents(QTextDocument& document, const QPaintDevice& printer);
};

}  // namespace scrivora
