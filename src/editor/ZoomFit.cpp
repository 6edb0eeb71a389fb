#include "editor/ZoomFit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace scrivora {

namespace {

struct BlockExtent {
    double textWidth = 0;  // all its lines side by side
    double widestLine = 0;
    double lineHeight = 0;
    int lines = 0;
};

BlockExtent extentOf(const QTextBlock& block) {
    BlockExtent extent;
    const QTextLayout* layout = block.layout();
    extent.lines = layout ? layout->lineCount() : 0;
    for (int i = 0; i < extent.lines; ++i) {
        const QTextLine line = layout->lineAt(i);
        extent.textWidth += line.naturalTextWidth();
        extent.widestLine = std::max(extent.widestLine, line.naturalTextWidth());
        extent.lineHeight = std::max(extent.lineHeight, line.height());
    }
    return extent;
}

}  // namespace

bool ZoomFit::fits(const QTextDocument& document, double factor, double wrapWidth) {
    // Lays the whole document out at its present zoom, which is known to fit.
    static_cast<void>(document.documentLayout()->documentSize());
    double height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const BlockExtent extent = extentOf(block);
        if (extent.lines == 0) continue;
        const double lines =
            wrapWidth > 0 ? std::max(1.0, std::ceil(extent.textWidth * factor / wrapWidth)) : extent.lines;
        height += lines * extent.lineHeight * factor;
        if (wrapWidth <= 0 && extent.widestLine * factor > MaxLayoutPixels) return false;
        if (height > MaxLayoutPixels) return false;
    }
    return true;
}

}  // namespace scrivora
