#include "editor/rtf/RtfParagraphState.h"

#include "editor/rtf/RtfUnits.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

constexpr int kMaxTwips = 31680;  // 22 inches: more is garbage
constexpr int kMaxTabs = 64;

int twips(int value) {
    return std::clamp(value, -kMaxTwips, kMaxTwips);
}

}  // namespace

bool RtfParagraphState::apply(RtfKeyword keyword, int parameter) {
    switch (keyword) {
        case RtfKeyword::AlignLeft:
            alignment = Qt::AlignLeft;
            break;
        case RtfKeyword::AlignRight:
            alignment = Qt::AlignRight;
            break;
        case RtfKeyword::AlignCenter:
            alignment = Qt::AlignHCenter;
            break;
        case RtfKeyword::AlignJustify:
            alignment = Qt::AlignJustify;
            break;
        case RtfKeyword::LeftIndent:
            leftIndent = twips(parameter);
            break;
        case RtfKeyword::RightIndent:
            rightIndent = twips(parameter);
            break;
        case RtfKeyword::FirstIndent:
            firstIndent = twips(parameter);
            break;
        case RtfKeyword::SpaceBefore:
            spaceBefore = std::max(0, twips(parameter));
            break;
        case RtfKeyword::SpaceAfter:
            spaceAfter = std::max(0, twips(parameter));
            break;
        case RtfKeyword::LineSpacing:
            lineSpacing = twips(parameter);
            break;
        case RtfKeyword::LineSpacingMultiple:
            lineSpacingMultiple = parameter != 0;
            break;
        case RtfKeyword::TabRight:
            nextTabType = QTextOption::RightTab;
            break;
        case RtfKeyword::TabCenter:
            nextTabType = QTextOption::CenterTab;
            break;
        case RtfKeyword::TabDecimal:
            nextTabType = QTextOption::DelimiterTab;
            break;
        case RtfKeyword::TabStop:
            if (tabs.size() < kMaxTabs) tabs.append({pixelsOf(std::max(0, twips(parameter))), nextTabType});
            nextTabType = QTextOption::LeftTab;
            break;
        case RtfKeyword::InTable:
            inTable = true;
            break;
        case RtfKeyword::TableDepth:
            inTable = parameter > 0;
            break;
        case RtfKeyword::ListOverride:
            listOverride = parameter;
            break;
        case RtfKeyword::ListLevelIndex:
            listLevel = std::clamp(parameter, 0, 8);
            break;
        default:
            return false;
    }
    return true;
}

QTextBlockFormat RtfParagraphState::blockFormat(bool inList) const {
    QTextBlockFormat format;
    if (alignment) format.setAlignment(alignment);
    if (!inList) {
        if (leftIndent) format.setLeftMargin(pixelsOf(leftIndent));
        if (firstIndent) format.setTextIndent(pixelsOf(firstIndent));
    }
    if (rightIndent) format.setRightMargin(pixelsOf(rightIndent));
    if (spaceBefore) format.setTopMargin(pixelsOf(spaceBefore));
    if (spaceAfter) format.setBottomMargin(pixelsOf(spaceAfter));
    if (lineSpacing && lineSpacingMultiple)
        format.setLineHeight(lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (lineSpacing > 0)
        format.setLineHeight(pixelsOf(lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (lineSpacing < 0)
        format.setLineHeight(pixelsOf(-lineSpacing), QTextBlockFormat::FixedHeight);
    if (!tabs.isEmpty()) format.setTabPositions(tabs);
    return format;
}

int RtfParagraphState::numberingLevel() const {
    return std::max(1, leftIndent / kTwipsPerLevel);
}

}  // namespace scrivora::rtf
