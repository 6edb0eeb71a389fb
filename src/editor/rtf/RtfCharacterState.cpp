#include "editor/rtf/RtfCharacterState.h"

#include "editor/rtf/RtfColorTable.h"
#include "rtf/RtfFontTable.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

constexpr int kMaxHalfPoints = 3276;

QTextCharFormat::UnderlineStyle underlineOf(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::UnderlineDotted:
            return QTextCharFormat::DotLine;
        case RtfKeyword::UnderlineDash:
            return QTextCharFormat::DashUnderline;
        case RtfKeyword::UnderlineWave:
            return QTextCharFormat::WaveUnderline;
        default:
            return QTextCharFormat::SingleUnderline;
    }
}

}  // namespace

bool RtfCharacterState::apply(RtfKeyword keyword, int parameter, bool hasParameter) {
    const bool on = !hasParameter || parameter != 0;
    switch (keyword) {
        case RtfKeyword::Font:
            font = parameter;
            break;
        case RtfKeyword::FontSize:
            halfPoints = std::clamp(parameter, 0, kMaxHalfPoints);
            break;
        case RtfKeyword::Bold:
            bold = on;
            break;
        case RtfKeyword::Italic:
            italic = on;
            break;
        case RtfKeyword::Strike:
            strike = on;
            break;
        case RtfKeyword::Underline:
        case RtfKeyword::UnderlineDotted:
        case RtfKeyword::UnderlineDash:
        case RtfKeyword::UnderlineWave:
            underline = on ? underlineOf(keyword) : QTextCharFormat::NoUnderline;
            break;
        case RtfKeyword::UnderlineNone:
            underline = QTextCharFormat::NoUnderline;
            break;
        case RtfKeyword::Subscript:
            alignment = QTextCharFormat::AlignSubScript;
            break;
        case RtfKeyword::Superscript:
            alignment = QTextCharFormat::AlignSuperScript;
            break;
        case RtfKeyword::NoSuperSub:
            alignment = QTextCharFormat::AlignNormal;
            break;
        case RtfKeyword::Up:
            alignment = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
            break;
        case RtfKeyword::Down:
            alignment = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
            break;
        case RtfKeyword::ForeColor:
            foreground = parameter;
            break;
        case RtfKeyword::BackColor:
            background = parameter;
            break;
        default:
            return false;
    }
    return true;
}

QTextCharFormat RtfCharacterState::format(const RtfFontTable& fonts, const RtfColorTable& colors) const {
    QTextCharFormat format;
    if (const RtfFont* entry = fonts.font(font); entry && !entry->name.isEmpty())
        format.setFontFamilies({entry->name});
    if (halfPoints > 0) format.setFontPointSize(halfPoints / 2.0);
    if (bold) format.setFontWeight(QFont::Bold);
    if (italic) format.setFontItalic(true);
    if (strike) format.setFontStrikeOut(true);
    if (underline != QTextCharFormat::NoUnderline) format.setUnderlineStyle(underline);
    if (alignment != QTextCharFormat::AlignNormal) format.setVerticalAlignment(alignment);
    if (const QColor color = colors.color(foreground); color.isValid()) format.setForeground(color);
    if (const QColor color = colors.color(background); color.isValid()) format.setBackground(color);
    if (!href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(href);
    }
    return format;
}

}  // namespace scrivora::rtf
