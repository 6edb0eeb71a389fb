/*
 * Writes the start of each paragraph of a Qt document as RTF. begin gathers the paragraph's
 * properties into bytes. It places a list paragraph in its list with an RtfListTracker and
 * registers each new list in the shared tables. It then compares the result with the previous
 * paragraph's, so that \pard and the properties go out only on a change. A list paragraph always
 * gets its {\pntext} number, since the number changes from one item to the next. Indents, spacing
 * and tabs are converted from pixels to twips.
 */
#include "editor/rtf/RtfParagraphWriter.h"

#include "editor/rtf/RtfNumbering.h"
#include "editor/rtf/RtfOutput.h"
#include "editor/rtf/RtfUnits.h"
#include "editor/rtf/RtfWriterTables.h"

#include <QTextList>

namespace scrivora::rtf {

namespace {

// Decimal and any style not listed map to \pndec.
const char* numberingWord(QTextListFormat::Style style) {
    switch (style) {
        case QTextListFormat::ListLowerAlpha:
            return "pnlcltr";
        case QTextListFormat::ListUpperAlpha:
            return "pnucltr";
        case QTextListFormat::ListLowerRoman:
            return "pnlcrm";
        case QTextListFormat::ListUpperRoman:
            return "pnucrm";
        default:
            return "pndec";
    }
}

// Left and any unlisted alignment write nothing, since \pard already resets to left alignment.
const char* alignmentWord(Qt::Alignment alignment) {
    switch (alignment & Qt::AlignHorizontal_Mask) {
        case Qt::AlignRight:
            return "qr";
        case Qt::AlignHCenter:
            return "qc";
        case Qt::AlignJustify:
            return "qj";
        default:
            return nullptr;
    }
}

const char* tabWord(QTextOption::TabType type) {
    switch (type) {
        case QTextOption::RightTab:
            return "tqr";
        case QTextOption::CenterTab:
            return "tqc";
        case QTextOption::DelimiterTab:
            return "tqdec";
        default:
            return nullptr;
    }
}

// A block outside any QTextList gets a default-constructed spec.
RtfListSpec listOf(const QTextBlock& block) {
    const QTextList* list = block.textList();
    return list ? RtfListSpec::of(list->format()) : RtfListSpec{};
}

}  // namespace

RtfParagraphWriter::RtfParagraphWriter(RtfWriterTables& tables, qreal indentWidth)
    : tables_(tables), indentWidth_(indentWidth) {}

void RtfParagraphWriter::begin(const QTextBlock& block, bool inTable, RtfOutput& out) {
    const RtfListSpec list = listOf(block);
    const QByteArray props = properties(block.blockFormat(), list);
    RtfListTracker::Placement placement;
    QByteArray numbering;
    if (list.isList()) {
        placement = lists_.place(list);
        // The tracker numbers lists in the order they start, as the list table does (from 1).
        if (placement.started) {
            // A list is registered only on its first paragraph, so the table holds one entry per
            // list, numbered as the tracker numbers it plus 1.
            [[maybe_unused]] const int listOverride = tables_.list(list);
            Q_ASSERT(listOverride == placement.list + 1);
        }
        numbering = numberingGroup(list, placement.list + 1);
    } else {
        // A paragraph outside a list closes every open list, so a list after it starts afresh at
        // index 0.
        lists_.reset();
    }
    // The comparison key covers the table flag, the list group with its \ls number, and the
    // properties, so a new list or a change of table state forces \pard even when the properties
    // are equal.
    const QByteArray all = (inTable ? "T" : "P") + numbering + props;
    const bool changed = all != last_;
    if (changed) {
        last_ = all;
        out.word("pard");
        if (inTable) out.word("intbl");
    }
    // The number sits between \pard and the properties, and it is written even when nothing else
    // changed.
    if (list.isList()) writeNumber(list, placement, out);
    if (changed) {
        out.raw(numbering);
        out.raw(props);
    }
}

QByteArray RtfParagraphWriter::properties(const QTextBlockFormat& format, const RtfListSpec& list) const {
    RtfOutput out;
    writeIndents(format, list, out);
    writeSpacing(format, out);
    if (const char* word = alignmentWord(format.alignment())) out.word(word);
    writeTabs(format, out);
    return out.take();
}

void RtfParagraphWriter::writeIndents(const QTextBlockFormat& format, const RtfListSpec& list,
                                      RtfOutput& out) const {
    // There are three cases. A list paragraph with its own indent properties writes them as
    // stored. Other list paragraphs get the hanging indent and one kTwipsPerLevel per level. Plain
    // paragraphs convert the text indent, and the left margin plus indent levels times
    // indentWidth_.
    const bool ownListIndents = list.isList() && format.hasProperty(RtfListSpec::kLeftIndentProperty);
    const int first = ownListIndents  ? format.intProperty(RtfListSpec::kFirstIndentProperty)
                      : list.isList() ? RtfListSpec::kHangingIndent
                                      : twipsOf(format.textIndent());
    const int left = ownListIndents  ? format.intProperty(RtfListSpec::kLeftIndentProperty)
                     : list.isList() ? list.level * kTwipsPerLevel
                                     : twipsOf(format.leftMargin() + format.indent() * indentWidth_);
    if (first != 0) out.word("fi", first);
    if (left != 0) out.word("li", left);
    if (const int right = twipsOf(format.rightMargin()); right != 0) out.word("ri", right);
}

void RtfParagraphWriter::writeSpacing(const QTextBlockFormat& format, RtfOutput& out) const {
    if (const int before = twipsOf(format.topMargin()); before > 0) out.word("sb", before);
    if (const int after = twipsOf(format.bottomMargin()); after > 0) out.word("sa", after);
    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // Proportional height is a percentage of a line, and one line is 240 twips: 150% gives
            // \sl360\slmult1, the inverse of the reader's conversion.
            if (const int lines = qRound(height * 2.4); lines > 0) {
                out.word("sl", lines);
                out.word("slmult", 1);
            }
            break;
        case QTextBlockFormat::MinimumHeight:
        case QTextBlockFormat::FixedHeight:
            if (const int twips = twipsOf(height); twips > 0) {
                // A fixed height is written as a negative value, which the reader takes back as a
                // fixed height.
                out.word("sl", format.lineHeightType() == QTextBlockFormat::FixedHeight ? -twips : twips);
                out.word("slmult", 0);
            }
            break;
        default:
            break;
    }
}

void RtfParagraphWriter::writeTabs(const QTextBlockFormat& format, RtfOutput& out) const {
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        if (const char* word = tabWord(tab.type)) out.word(word);
        // Tab positions left of the margin are written at 0.
        out.word("tx", std::max(0, twipsOf(tab.position)));
    }
}

// The rich-edit {\*\pn} group for the readers that know only it, then the list of the list table.
QByteArray RtfParagraphWriter::numberingGroup(const RtfListSpec& list, int listOverride) {
    RtfOutput out;
    out.openGroup();
    out.symbol('*');
    out.word("pn");
    if (list.isBullet()) {
        out.word("pnlvlblt");
        out.word("pnf", tables_.symbolFont());
        out.word("pnindent", 0);
        out.openGroup();
        out.word("pntxtb");
        out.raw("\\'b7");
        out.closeGroup();
    } else {
        out.word("pnlvlbody");
        out.word("pnindent", 0);
        out.word("pnstart", list.start);
        out.word(numberingWord(list.style));
        for (const auto& [word, text] :
             {std::pair{"pntxtb", list.prefix}, std::pair{"pntxta", list.suffix}}) {
            // Empty prefix or suffix groups are left out.
            if (text.isEmpty()) continue;
            out.openGroup();
            out.word(word);
            out.text(text);
            out.closeGroup();
        }
    }
    out.closeGroup();
    out.word("ls", listOverride);
    // \ilvl counts from 0, while the spec's level counts from 1.
    out.word("ilvl", list.level - 1);
    return out.take();
}

void RtfParagraphWriter::writeNumber(const RtfListSpec& list, RtfListTracker::Placement placement,
                                     RtfOutput& out) {
    out.openGroup();
    out.word("pntext");
    if (list.isBullet()) {
        out.word("f", tables_.symbolFont());
        out.raw("\\'b7");
    } else {
        // The shown number is the start plus the paragraph's index: start 1, index 2, lower alpha
        // and suffix ")" give "c)".
        out.text(list.prefix + numberText(list.style, list.start + placement.index) + list.suffix);
    }
    out.word("tab");
    out.closeGroup();
}

}  // namespace scrivora::rtf
