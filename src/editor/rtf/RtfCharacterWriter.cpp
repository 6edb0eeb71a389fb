/*
 * Writes QTextCharFormats as RTF character words, emitting only the values that differ from the
 * last state written. write() first builds the wanted State from the format, which registers its
 * font and colours in the shared writer tables. It then writes font, emphasis and colour changes
 * in that order and adopts the new state. A group's end is handled by saving state() and handing
 * it back to restore(). endParagraph() closes raised or lowered text before a paragraph or cell
 * mark.
 */
#include "editor/rtf/RtfCharacterWriter.h"

#include "editor/rtf/RtfOutput.h"
#include "editor/rtf/RtfWriterTables.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

// The same cap the reader applies, so any size written is one that reads back unchanged.
constexpr int kMaxHalfPoints = 3276;

const char* underlineWord(QTextCharFormat::UnderlineStyle style) {
    switch (style) {
        case QTextCharFormat::NoUnderline:
            return "ulnone";
        case QTextCharFormat::DotLine:
            return "uld";
        case QTextCharFormat::DashUnderline:
            return "uldash";
        case QTextCharFormat::WaveUnderline:
        case QTextCharFormat::SpellCheckUnderline:
            return "ulwave";
        default:
            return "ul";
    }
}

// As the editor draws it: the old underline flag counts only where no underline style is set.
QTextCharFormat::UnderlineStyle underlineOf(const QTextCharFormat& format) {
    const QTextCharFormat::UnderlineStyle style = format.underlineStyle();
    if (!format.hasProperty(QTextFormat::TextUnderlineStyle) && format.boolProperty(QTextFormat::FontUnderline))
        return QTextCharFormat::SingleUnderline;
    // Dash-dot styles have no word here and go out as a plain single underline.
    if (style == QTextCharFormat::DashDotLine || style == QTextCharFormat::DashDotDotLine)
        return QTextCharFormat::SingleUnderline;
    return style == QTextCharFormat::SpellCheckUnderline ? QTextCharFormat::WaveUnderline : style;
}

}  // namespace

// state_ starts with font -1 and size 0. A format without a family wants font 0, and an explicit
// size wants at least 1 half-point, so the first write() emits \f and, for a sized format, \fs.
RtfCharacterWriter::RtfCharacterWriter(RtfWriterTables& tables, int defaultHalfPoints)
    : tables_(tables), defaultHalfPoints_(defaultHalfPoints) {}

void RtfCharacterWriter::write(const QTextCharFormat& format, RtfOutput& out) {
    // Each writer compares `next` against state_, so state_ must be replaced only after all three
    // have run.
    const State next = wanted(format);
    writeFont(next, out);
    writeEmphasis(next, out);
    writeColors(next, out);
    state_ = next;
}

RtfCharacterWriter::State RtfCharacterWriter::wanted(const QTextCharFormat& format) {
    State next;
    // Only the first family counts; a format with none wants font 0.
    const QString family = format.property(QTextFormat::FontFamilies).toStringList().value(0);
    next.font = !family.isEmpty() ? tables_.font(family) : 0;
    // The point size is doubled and rounded, so 10.5 pt gives \fs21. The clamp to 1..3276 keeps
    // \fs0 from ever being written.
    next.halfPoints = format.hasProperty(QTextFormat::FontPointSize)
                          ? std::clamp(qRound(format.fontPointSize() * 2), 1, kMaxHalfPoints)
                          : defaultHalfPoints_;
    // DemiBold and heavier count as bold, so weight 600 writes \b.
    next.bold = format.fontWeight() >= QFont::DemiBold;
    next.italic = format.fontItalic();
    next.strike = format.fontStrikeOut();
    next.underline = underlineOf(format);
    // Only subscript and superscript survive; any other vertical alignment is written as normal.
    next.alignment = format.verticalAlignment();
    if (next.alignment != QTextCharFormat::AlignSubScript &&
        next.alignment != QTextCharFormat::AlignSuperScript)
        next.alignment = QTextCharFormat::AlignNormal;
    // A brush with no style keeps the colour index at 0, so removing a colour writes \cf0.
    if (format.foreground().style() != Qt::NoBrush)
        next.foreground = tables_.color(format.foreground().color());
    if (format.background().style() != Qt::NoBrush)
        next.background = tables_.color(format.background().color());
    return next;
}

void RtfCharacterWriter::endParagraph(RtfOutput& out) {
    // Nothing is written when the text is already on the baseline.
    if (state_.alignment == QTextCharFormat::AlignNormal) return;
    out.word("nosupersub");
    state_.alignment = QTextCharFormat::AlignNormal;
}

void RtfCharacterWriter::writeFont(const State& next, RtfOutput& out) const {
    if (next.font != state_.font) out.word("f", next.font);
    if (next.halfPoints != state_.halfPoints) out.word("fs", next.halfPoints);
}

void RtfCharacterWriter::writeEmphasis(const State& next, RtfOutput& out) const {
    // Off is written with a zero parameter (\b0) and on without one.
    if (next.bold != state_.bold) next.bold ? out.word("b") : out.word("b", 0);
    if (next.italic != state_.italic) next.italic ? out.word("i") : out.word("i", 0);
    if (next.underline != state_.underline) out.word(underlineWord(next.underline));
    if (next.strike != state_.strike) next.strike ? out.word("strike") : out.word("strike", 0);
    if (next.alignment != state_.alignment) {
        if (next.alignment == QTextCharFormat::AlignSubScript) out.word("sub");
        if (next.alignment == QTextCharFormat::AlignSuperScript) out.word("super");
        if (next.alignment == QTextCharFormat::AlignNormal) out.word("nosupersub");
    }
}

void RtfCharacterWriter::writeColors(const State& next, RtfOutput& out) const {
    if (next.foreground != state_.foreground) out.word("cf", next.foreground);
    // Word reads the highlight, LibreOffice only the character shading: both are written.
    if (next.background != state_.background) {
        out.word("chcbpat", next.background);
        out.word("highlight", next.background);
    }
}

}  // namespace scrivora::rtf
