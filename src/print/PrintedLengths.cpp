/*
 * Multiplies each paragraph's left and right margins and first-line indent by the printer's dots
 * per screen pixel, so the printed layout shows them at the size the screen does.
 */
#include "print/PrintedLengths.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace scrivora {

namespace {

// As Qt converts the other lengths: a pixel is a dot of the primary screen's logical resolution.
double dotsPerPixel(const QPaintDevice& printer) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, 96 dots per inch is taken, so a 600 dpi printer scales every such length by
    // 6.25.
    const double screenDpi = screen ? screen->logicalDotsPerInchX() : 96;
    return printer.logicalDpiX() / screenDpi;
}

}  // namespace

void PrintedLengths::scaleParagraphIndents(QTextDocument& document, const QPaintDevice& printer) {
    const double scale = dotsPerPixel(printer);
    QTextCursor edit(&document);
    // One edit block makes every changed format a single change of the document.
    edit.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.leftMargin() == 0 && format.rightMargin() == 0 && format.textIndent() == 0) continue;
        format.setLeftMargin(format.leftMargin() * scale);
        format.setRightMargin(format.rightMargin() * scale);
        format.setTextIndent(format.textIndent() * scale);
        edit.setPosition(block.position());
        edit.setBlockFormat(format);
    }
    edit.endEditBlock();
}

}  // namespace scrivora
