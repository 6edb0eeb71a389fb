#pragma once

class QTextDocument;

namespace scrivora {

// Whether a document still lays out safely when its zoom grows by `factor`. The text layout measures
// in fixed-point numbers that overflow past some 33 million pixels, and a layout that grows past them
// no longer ends; wrapped at window width, the highest zoom levels reach that with a few hundred lines.
// The estimate rests on the current layout: each block keeps the natural width of its text and gets
// as many lines as that width needs at the new zoom.
class ZoomFit {
public:
    // Well below the overflow, so that typing at the new zoom does not reach it either.
    static constexpr double MaxLayoutPixels = 8.0e6;

    // `wrapWidth` is the width lines will wrap at, 0 when they will not wrap.
    static bool fits(const QTextDocument& document, double factor, double wrapWidth);
};

}  // namespace scrivora
