#include "rtf/RtfTextExtractor.h"

#include "rtf/RtfParser.h"

#include <algorithm>

namespace scrivora::rtf {

QString RtfTextExtractor::extract(QByteArrayView rtf) {
    RtfTextExtractor extractor;
    RtfParser parser(rtf, extractor, true);
    parser.run();
    return extractor.text_;
}

void RtfTextExtractor::control(RtfDestination destination, RtfKeyword keyword, int, bool) {
    if (!isVisible(destination)) return;
    switch (keyword) {
        case RtfKeyword::Par:
        case RtfKeyword::Sect:
        case RtfKeyword::Page:
            breakLine();
            break;
        case RtfKeyword::Cell:
            writeSeparators();
            cellSeparatorPending_ = true;
            lineBreakPending_ = false;
            break;
        case RtfKeyword::Row:
            cellSeparatorPending_ = false;
            lineBreakPending_ = true;
            break;
        case RtfKeyword::NestedCell:
            text(destination, u"\t");
            break;
        case RtfKeyword::NestedRow:
            text(destination, u" ");
            break;
        default:
            break;
    }
}

void RtfTextExtractor::text(RtfDestination destination, QStringView text) {
    if (!isVisible(destination) || text.isEmpty()) return;
    writeSeparators();
    const qsizetype start = text_.size();
    text_ += text;
    // A line break inside a paragraph is a line end in plain text too.
    std::replace(text_.begin() + start, text_.end(), QChar(u'\x2028'), QChar(u'\n'));
}

// A paragraph mark only shows when something follows it.
void RtfTextExtractor::breakLine() {
    writeSeparators();
    lineBreakPending_ = true;
}

void RtfTextExtractor::writeSeparators() {
    if (cellSeparatorPending_) text_ += u'\t';
    if (lineBreakPending_) text_ += u'\n';
    cellSeparatorPending_ = false;
    lineBreakPending_ = false;
}

}  // namespace scrivora::rtf
