#include "editor/ZoomFit.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace scrivora {

namespace {

// A block's text at some zoom: the natural width of all its lines side by side, and a line's height.
struct BlockExtent {
    double textWidth = 0;
    double widestLine = 0;
    double lineHeight = 0;
    int lines = 0;
};

BlockExtent laidOutExtent(const QTextLayout& layout) {
    BlockExtent extent;
    extent.lines = layout.lineCount();
    for (int i = 0; i < extent.lines; ++i) {
        const QTextLine line = layout.lineAt(i);
        extent.textWidth += line.naturalTextWidth();
        extent.widestLine = std::max(extent.widestLine, line.naturalTextWidth());
        extent.lineHeight = std::max(extent.lineHeight, line.height());
    }
    return extent;
}

// At 100 %, for a block that has not been laid out yet (a text edit that was never shown).
BlockExtent estimatedExtent(const QTextDocument& document, const QTextBlock& block) {
    const QFontMetricsF metrics(block.charFormat().font().resolve(document.defaultFont()));
    const double width = std::max<qsizetype>(1, block.text().size()) * metrics.averageCharWidth();
    return {width, width, metrics.lineSpacing(), 1};
}

}  // namespace

bool ZoomFit::fits(const QTextDocument& document, int currentPercent, int targetPercent, double wrapWidth) {
    double height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool laidOut = block.layout() && block.layout()->lineCount() > 0;
        const BlockExtent extent =
            laidOut ? laidOutExtent(*block.layout()) : estimatedExtent(document, block);
        const double factor = double(targetPercent) / (laidOut ? currentPercent : 100);
        const double lines = wrapWidth > 0 ? std::max(1.0, std::ceil(extent.textWidth * factor / wrapWidth))
                                           : double(extent.lines);
        height += lines * extent.lineHeight * factor;
        if (height > MaxLayoutPixels) return false;
        if (wrapWidth <= 0 && extent.widestLine * factor > MaxLayoutPixels) return false;
    }
    return true;
}

}  // namespace scrivora
