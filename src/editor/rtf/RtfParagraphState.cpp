/*
 * Accumulates the paragraph keywords of an RTF record into one state and turns that state into a
 * Qt block format. apply hands a keyword to the alignment, measure, tab and structure handlers in
 * turn and stops at the first one that claims it, so the caller learns whether the word was a
 * paragraph word. Measures are stored in twips, clamped to a fixed range, and converted to pixels
 * only in blockFormat. Tab stops collect in the order they arrive.
 */
#include "editor/rtf/RtfParagraphState.h"

#include "editor/rtf/RtfUnits.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

constexpr int kMaxTwips = 31680;  // 22 inches: more is garbage
constexpr int kMaxTabs = 64;

// Any measure beyond 31680 twips either way is cut to the limit: 40000 becomes 31680.
int twips(int value) {
    return std::clamp(value, -kMaxTwips, kMaxTwips);
}

}  // namespace

bool RtfParagraphState::apply(RtfKeyword keyword, int parameter) {
    return applyAlignment(keyword) || applyMeasure(keyword, parameter) || applyTab(keyword, parameter) ||
           applyStructure(keyword, parameter);
}

bool RtfParagraphState::applyAlignment(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::AlignLeft:
            alignment = Qt::AlignLeft;
            return true;
        case RtfKeyword::AlignRight:
            alignment = Qt::AlignRight;
            return true;
        case RtfKeyword::AlignCenter:
            alignment = Qt::AlignHCenter;
            return true;
        case RtfKeyword::AlignJustify:
            alignment = Qt::AlignJustify;
            return true;
        default:
            return false;
    }
}

bool RtfParagraphState::applyMeasure(RtfKeyword keyword, int parameter) {
    int* measure = nullptr;
    switch (keyword) {
        case RtfKeyword::LeftIndent:
            measure = &leftIndent;
            break;
        case RtfKeyword::RightIndent:
            measure = &rightIndent;
            break;
        case RtfKeyword::FirstIndent:
            measure = &firstIndent;
            break;
        case RtfKeyword::LineSpacing:
            measure = &lineSpacing;
            break;
        case RtfKeyword::SpaceBefore:
            measure = &spaceBefore;
            break;
        case RtfKeyword::SpaceAfter:
            measure = &spaceAfter;
            break;
        case RtfKeyword::LineSpacingMultiple:
            // Any nonzero parameter makes \sl a multiple of a single line rather than a height.
            lineSpacingMultiple = parameter != 0;
            return true;
        default:
            return false;
    }
    *measure = twips(parameter);
    // Spacing before and after cannot be negative: a negative value is stored as 0.
    if (measure == &spaceBefore || measure == &spaceAfter) *measure = std::max(0, *measure);
    return true;
}

// A tab stop's kind comes before its position.
bool RtfParagraphState::applyTab(RtfKeyword keyword, int parameter) {
    switch (keyword) {
        case RtfKeyword::TabRight:
            nextTabType = QTextOption::RightTab;
            return true;
        case RtfKeyword::TabCenter:
            nextTabType = QTextOption::CenterTab;
            return true;
        case RtfKeyword::TabDecimal:
            nextTabType = QTextOption::DelimiterTab;
            return true;
        case RtfKeyword::TabStop:
            // Stops past the 64th are dropped, but the pending kind is still reset to left so that
            // it does not carry over to a later stop.
            if (tabs.size() < kMaxTabs) tabs.append({pixelsOf(std::max(0, twips(parameter))), nextTabType});
            nextTabType = QTextOption::LeftTab;
            return true;
        default:
            return false;
    }
}

bool RtfParagraphState::applyStructure(RtfKeyword keyword, int parameter) {
    switch (keyword) {
        case RtfKeyword::InTable:
            inTable = true;
            return true;
        case RtfKeyword::TableDepth:
            inTable = parameter > 0;
            return true;
        case RtfKeyword::ListOverride:
            listOverride = parameter;
            return true;
        case RtfKeyword::ListLevelIndex:
            // Levels outside 0..8 are clamped into that range.
            listLevel = std::clamp(parameter, 0, 8);
            return true;
        default:
            return false;
    }
}

QTextBlockFormat RtfParagraphState::blockFormat(const RtfListSpec& list, qreal indentWidth) const {
    QTextBlockFormat format;
    // Fields left at zero set nothing, so the block format carries no property for them and Qt's
    // defaults apply.
    if (alignment) format.setAlignment(alignment);
    if (!list.isList()) {
        if (leftIndent) format.setLeftMargin(pixelsOf(leftIndent));
        if (firstIndent) format.setTextIndent(pixelsOf(firstIndent));
    } else if (leftIndent || firstIndent) {
        // The list paragraph's own indents are passed with list.level * indentWidth, the pixels
        // the document's list indent already gives this level.
        RtfListSpec::setOwnIndents(format, leftIndent, firstIndent, list.level * indentWidth);
    }
    if (rightIndent) format.setRightMargin(pixelsOf(rightIndent));
    if (spaceBefore) format.setTopMargin(pixelsOf(spaceBefore));
    if (spaceAfter) format.setBottomMargin(pixelsOf(spaceAfter));
    // With \slmult, 240 twips is one line, so \sl360 becomes a proportional height of 150%.
    // Otherwise a positive \sl is a minimum height and a negative one a fixed height of its
    // absolute value.
    if (lineSpacing && lineSpacingMultiple)
        format.setLineHeight(lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (lineSpacing > 0)
        format.setLineHeight(pixelsOf(lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (lineSpacing < 0)
        format.setLineHeight(pixelsOf(-lineSpacing), QTextBlockFormat::FixedHeight);
    if (!tabs.isEmpty()) format.setTabPositions(tabs);
    return format;
}

// To the nearest level: a list paragraph written with its own indent keeps the level it was read with
// (LibreOffice indents by 709 twips a level).
int RtfParagraphState::numberingLevel() const {
    // Rounds to the nearest level by adding half a level before dividing; a zero or negative
    // indent still yields level 1.
    return std::max(1, (leftIndent + kTwipsPerLevel / 2) / kTwipsPerLevel);
}

}  // namespace scrivora::rtf
