#pragma once

class QTextDocument;

namespace scrivora {

// Whether a document still lays out safely at a higher zoom. The text layout measures in fixed-point
// numbers that overflow past some 33 million pixels, and a layout that grows past them no longer ends;
// wrapped at window width, the highest zoom levels reach that with a few hundred lines.
// The estimate gives each block as many lines as the natural width of its text needs at the new zoom:
// from the block's current layout where it has one, else from the average width of its characters.
class ZoomFit {
public:
    // Well below the overflow, so that typing or narrowing the window at the new zoom does not reach
    // it either.
    static constexpr double MaxLayoutPixels = 8.0e6;

    // `currentPercent` is the zoom the document is laid out at now; `wrapWidth` is the width lines
    // will wrap at, 0 when they will not wrap.
    static bool fits(const QTextDocument& document, int currentPercent, int targetPercent, double wrapWidth);
};

}  // namespace scrivora
