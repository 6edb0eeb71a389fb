/*
 * Turns one row of a QTextTable into an RTF row definition. writeRowDefinition writes the cell
 * padding as the row gap and sets the left edge back by that gap. Then, for each column, writeCell
 * writes the merge marks, vertical alignment, background and borders, and the loop writes that
 * cell's right edge. The right edges add up column widths from columnWidth, and colours go through
 * the shared writer tables so that their numbers match the colour table written later.
 */
#include "editor/rtf/RtfTableWriter.h"

#include "editor/rtf/RtfOutput.h"
#include "editor/rtf/RtfUnits.h"
#include "editor/rtf/RtfWriterTables.h"

#include <QTextTable>

#include <algorithm>
#include <limits>

namespace scrivora::rtf {

namespace {

constexpr int kPageWidth = 9360;  // 6.5 inches: a page's text width

}  // namespace

void RtfTableWriter::writeRowDefinition(const QTextTable& table, int row, RtfWriterTables& tables,
                                        RtfOutput& out) {
    const QTextTableFormat format = table.format();
    const int gap = twipsOf(format.cellPadding());
    out.word("trowd");
    out.word("trgaph", gap);
    // The left edge and the running right edge both start at minus the gap, so each \cellx is
    // measured from the same point as \trleft.
    out.word("trleft", -gap);
    if (format.alignment() & Qt::AlignHCenter) out.word("trqc");
    if (format.alignment() & Qt::AlignRight) out.word("trqr");
    // A read \cellx may be as large as an int holds: the sum of the widths stops there.
    qint64 right = -gap;
    for (int column = 0; column < table.columns(); ++column) {
        writeCell(table, row, column, tables, out);
        // For example, three columns with no width constraints and no padding each get 9360 / 3 =
        // 3120, which gives \cellx3120, \cellx6240 and \cellx9360.
        right = std::min<qint64>(right + columnWidth(table, column), std::numeric_limits<int>::max());
        out.word("cellx", static_cast<int>(right));
    }
}

int RtfTableWriter::columnWidth(const QTextTable& table, int column) {
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    const QTextLength width = widths.value(column);
    // A missing entry from value() is a default QTextLength of variable type, so it falls through
    // to the even share below, as does a width of zero or less.
    if (width.type() == QTextLength::FixedLength && width.rawValue() > 0) return twipsOf(width.rawValue());
    if (width.type() == QTextLength::PercentageLength && width.rawValue() > 0)
        return roundedToInt(kPageWidth * width.rawValue() / 100.0);
    return kPageWidth / table.columns();
}

// Merged cells as word processors write them: the first cell opens the merge, the cells it covers
// continue it, down (\clvmrg) and across (\clmrg).
void RtfTableWriter::writeMerge(const QTextTableCell& cell, int row, int column, RtfOutput& out) {
    // The cell's own top-left position opens a merge only when the cell spans more than one row or
    // column.
    if (cell.row() == row && cell.column() == column) {
        if (cell.columnSpan() > 1) out.word("clmgf");
        if (cell.rowSpan() > 1) out.word("clvmgf");
        return;
    }
    // A covered position below the anchor continues downward and one to its right continues
    // across. A position both below and to the right writes both words.
    if (cell.row() < row) out.word("clvmrg");
    if (cell.column() < column) out.word("clmrg");
}

void RtfTableWriter::writeCell(const QTextTable& table, int row, int column, RtfWriterTables& tables,
                               RtfOutput& out) {
    writeMerge(table.cellAt(row, column), row, column, out);
    const QTextTableCellFormat cell = table.cellAt(row, column).format().toTableCellFormat();
    if (cell.verticalAlignment() == QTextCharFormat::AlignMiddle) out.word("clvertalc");
    if (cell.verticalAlignment() == QTextCharFormat::AlignBottom) out.word("clvertalb");
    if (cell.background().style() != Qt::NoBrush)
        out.word("clcbpat", tables.color(cell.background().color()));
    const QTextTableFormat format = table.format();
    // Alignment and background are written for every cell, while borders stop here for the whole
    // table.
    if (format.border() <= 0 || format.borderStyle() == QTextFrameFormat::BorderStyle_None) return;
    // At least 1 twip, so that a hairline border is not dropped. For example, 0.02 px gives 0.3
    // twips, which rounds to 0 and is raised to 1.
    const int width = std::max(1, twipsOf(format.border()));
    const QBrush brush = format.borderBrush();
    // All four sides get the same width, the solid style and, when the brush has a style, the same
    // colour.
    for (const char* side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
        out.word(side);
        out.word("brdrw", width);
        out.word("brdrs");
        if (brush.style() != Qt::NoBrush) out.word("brdrcf", tables.color(brush.color()));
    }
}

}  // namespace scrivora::rtf
