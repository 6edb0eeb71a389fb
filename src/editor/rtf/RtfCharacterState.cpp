/*
 * Turns RTF character control words into a group's character state, and that state into a
 * QTextCharFormat. apply() handles fonts, sizes and colour indexes itself. It passes every other
 * word to applyEmphasis() and then applyPosition(), and returns false when neither takes it.
 * format() looks the font and colour indexes up in the tables read from the header. It sets only
 * the properties the state holds, so the rest fall back to the document's defaults.
 */
#include "editor/rtf/RtfCharacterState.h"

#include "editor/rtf/RtfColorTable.h"
#include "rtf/RtfFontTable.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

// The largest size kept, in half-points, which is 1638 points; a larger \fsN is cut down to it.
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
    // A word without a parameter switches on and a zero parameter switches off: \b is bold, \b0 is
    // not. Words that carry values ignore this flag.
    const bool on = !hasParameter || parameter != 0;
    switch (keyword) {
        case RtfKeyword::Font:
            font = parameter;
            return true;
        case RtfKeyword::FontSize:
            // A negative size becomes 0, which format() treats as unset; \fs40000 becomes 3276.
            halfPoints = std::clamp(parameter, 0, kMaxHalfPoints);
            return true;
        case RtfKeyword::ForeColor:
            foreground = parameter;
            return true;
        case RtfKeyword::BackColor:
            background = parameter;
            return true;
        default:
            // Emphasis is tried first and position only if emphasis declines, so the result is
            // false only when neither knows the word.
            return applyEmphasis(keyword, on) || applyPosition(keyword, on);
    }
}

bool RtfCharacterState::applyEmphasis(RtfKeyword keyword, bool on) {
    switch (keyword) {
        case RtfKeyword::Bold:
            bold = on;
            return true;
        case RtfKeyword::Italic:
            italic = on;
            return true;
        case RtfKeyword::Strike:
            strike = on;
            return true;
        case RtfKeyword::Underline:
        case RtfKeyword::UnderlineDotted:
        case RtfKeyword::UnderlineDash:
        case RtfKeyword::UnderlineWave:
            underline = on ? underlineOf(keyword) : QTextCharFormat::NoUnderline;
            return true;
        case RtfKeyword::UnderlineNone:
            underline = QTextCharFormat::NoUnderline;
            return true;
        default:
            return false;
    }
}

// \upN and \dnN raise and lower by N half-points; the editor can only show that as super- and subscript.
bool RtfCharacterState::applyPosition(RtfKeyword keyword, bool on) {
    switch (keyword) {
        case RtfKeyword::Subscript:
            // \sub, \super and \nosupersub ignore their parameter and always set the position.
            alignment = QTextCharFormat::AlignSubScript;
            return true;
        case RtfKeyword::Superscript:
            alignment = QTextCharFormat::AlignSuperScript;
            return true;
        case RtfKeyword::NoSuperSub:
            alignment = QTextCharFormat::AlignNormal;
            return true;
        case RtfKeyword::Up:
            alignment = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
            return true;
        case RtfKeyword::Down:
            alignment = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
            return true;
        default:
            return false;
    }
}

QTextCharFormat RtfCharacterState::format(const RtfFontTable& fonts, const RtfColorTable& colors) const {
    QTextCharFormat format;
    // A font index the table lacks, or an entry without a name, leaves the family unset.
    if (const RtfFont* entry = fonts.font(font); entry && !entry->name.isEmpty())
        format.setFontFamilies({entry->name});
    // Half-points to points: \fs24 gives 12.0, and 0 leaves the size unset.
    if (halfPoints > 0) format.setFontPointSize(halfPoints / 2.0);
    if (bold) format.setFontWeight(QFont::Bold);
    if (italic) format.setFontItalic(true);
    if (strike) format.setFontStrikeOut(true);
    if (underline != QTextCharFormat::NoUnderline) format.setUnderlineStyle(underline);
    if (alignment != QTextCharFormat::AlignNormal) format.setVerticalAlignment(alignment);
    // An automatic entry or an index missing from the table is an invalid colour, which leaves the
    // property unset.
    if (const QColor color = colors.color(foreground); color.isValid()) format.setForeground(color);
    if (const QColor color = colors.color(background); color.isValid()) format.setBackground(color);
    // A non-empty link target makes the text an anchor pointing there.
    if (!href.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(href);
    }
    return format;
}

}  // namespace scrivora::rtf
