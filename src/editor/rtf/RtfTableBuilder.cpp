#include "editor/rtf/RtfTableBuilder.h"

#include "editor/rtf/RtfColorTable.h"
#include "editor/rtf/RtfUnits.h"

#include <QTextTable>

#include <algorithm>

namespace scrivora::rtf {

namespace {

constexpr int kMaxColumns = 64;
constexpr int kMaxBorderWidth = 255;

int sideOf(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::CellBorderTop:
            return 0;
        case RtfKeyword::CellBorderBottom:
            return 1;
        case RtfKeyword::CellBorderLeft:
            return 2;
        default:
            return 3;
    }
}

bool isRaisedOrLowered(QTextCharFormat::VerticalAlignment alignment) {
    return alignment == QTextCharFormat::AlignSuperScript || alignment == QTextCharFormat::AlignSubScript;
}

}  // namespace

bool RtfTableBuilder::define(RtfKeyword keyword, int parameter) {
    switch (keyword) {
        case RtfKeyword::RowDefaults:
            row_ = {};
            border_ = nullptr;
            return true;
        case RtfKeyword::RowGap:
            row_.gap = std::clamp(parameter, 0, 1440);
            return true;
        case RtfKeyword::RowLeft:
            row_.left = parameter;
            return true;
        case RtfKeyword::RowPadding:
            row_.padding = std::clamp(parameter, 0, 1440);
            return true;
        case RtfKeyword::RowCenter:
            row_.alignment = Qt::AlignHCenter;
            return true;
        case RtfKeyword::RowRight:
            row_.alignment = Qt::AlignRight;
            return true;
        default:
            return defineBorder(keyword, parameter) || defineCell(keyword, parameter);
    }
}

bool RtfTableBuilder::defineBorder(RtfKeyword keyword, int parameter) {
    switch (keyword) {
        case RtfKeyword::CellBorderTop:
        case RtfKeyword::CellBorderBottom:
        case RtfKeyword::CellBorderLeft:
        case RtfKeyword::CellBorderRight:
            border_ = &row_.pending.borders[sideOf(keyword)];
            break;
        case RtfKeyword::RowBorderTop:
        case RtfKeyword::RowBorderBottom:
        case RtfKeyword::RowBorderLeft:
        case RtfKeyword::RowBorderRight:
        case RtfKeyword::RowBorderInside:
            border_ = &row_.border;
            break;
        case RtfKeyword::ParagraphBorder:
            border_ = nullptr;
            break;
        case RtfKeyword::BorderSingle:
        case RtfKeyword::BorderDouble:
        case RtfKeyword::BorderDotted:
        case RtfKeyword::BorderDashed:
        case RtfKeyword::BorderNone:
            if (border_) border_->present = keyword != RtfKeyword::BorderNone;
            break;
        case RtfKeyword::BorderWidth:
            if (border_) border_->width = std::clamp(parameter, 0, kMaxBorderWidth);
            break;
        case RtfKeyword::BorderColor:
            if (border_) border_->color = parameter;
            break;
        default:
            return false;
    }
    return true;
}

bool RtfTableBuilder::defineCell(RtfKeyword keyword, int parameter) {
    switch (keyword) {
        case RtfKeyword::CellTop:
            row_.pending.alignment = QTextCharFormat::AlignTop;
            break;
        case RtfKeyword::CellMiddle:
            row_.pending.alignment = QTextCharFormat::AlignMiddle;
            break;
        case RtfKeyword::CellBottom:
            row_.pending.alignment = QTextCharFormat::AlignBottom;
            break;
        case RtfKeyword::CellMergeFirst:
            row_.pending.horizontal = Merge::First;
            break;
        case RtfKeyword::CellMerged:
            row_.pending.horizontal = Merge::Continued;
            break;
        case RtfKeyword::CellMergeFirstVertical:
            row_.pending.vertical = Merge::First;
            break;
        case RtfKeyword::CellMergedVertical:
            row_.pending.vertical = Merge::Continued;
            break;
        case RtfKeyword::CellBackColor:
            row_.pending.background = parameter;
            break;
        case RtfKeyword::CellRight:
            row_.pending.right = parameter;
            if (row_.cells.size() < kMaxColumns) row_.cells.push_back(row_.pending);
            row_.pending = {};
            border_ = nullptr;
            break;
        default:
            return false;
    }
    return true;
}

QTextCursor RtfTableBuilder::enterCell(QTextCursor at) {
    moved_ = false;
    rowEntered_ = true;
    if (!table_) {
        const int columns = std::max<int>(1, static_cast<int>(row_.cells.size()));
        table_ = at.insertTable(1, columns, tableFormat(nullptr, columns));
        rowIndex_ = column_ = 0;
    }
    // Every change of a table's shape costs a pass over all its cells, so rows and columns come in
    // growing batches and the ones left over go when the table ends.
    if (rowIndex_ >= table_->rows())
        table_->appendRows(std::max(rowIndex_ - table_->rows() + 1, table_->rows()));
    rowsUsed_ = std::max(rowsUsed_, rowIndex_ + 1);
    if (column_ >= table_->columns())
        table_->appendColumns(std::min(kMaxColumns, std::max(column_ + 1, 2 * table_->columns())) -
                              table_->columns());
    columnsUsed_ = std::max(columnsUsed_, column_ + 1);
    const QTextTableCell cell = table_->cellAt(rowIndex_, column_);
    QTextCursor cursor = cell.lastCursorPosition();
    // Only a cell past the widest row RTF allows is entered twice; its cells stay apart by tabs.
    if (cursor.position() != cell.firstCursorPosition().position()) cursor.insertText(u"\t"_qs);
    return cursor;
}

// Cells past the widest row RTF allows share the last column rather than widen the table further.
void RtfTableBuilder::endCell() {
    if (!table_) return;
    column_ = std::min(column_ + 1, kMaxColumns - 1);
    moved_ = true;
}

void RtfTableBuilder::endRow(const RtfColorTable& colors) {
    if (!table_ || !rowEntered_) return;
    if (rowIndex_ == 0) table_->setFormat(tableFormat(&colors, table_->columns()));
    formatRow(colors);
    rows_.resize(static_cast<size_t>(rowIndex_));
    rows_.push_back(row_.cells);
    ++rowIndex_;
    column_ = 0;
    moved_ = true;
    rowEntered_ = false;
}

QTextCursor RtfTableBuilder::finish() {
    if (table_->rows() > rowsUsed_) table_->removeRows(rowsUsed_, table_->rows() - rowsUsed_);
    if (table_->columns() > columnsUsed_)
        table_->removeColumns(columnsUsed_, table_->columns() - columnsUsed_);
    mergeCells();
    rows_.clear();
    rowsUsed_ = columnsUsed_ = 1;
    QTextCursor after = table_->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    moved_ = rowEntered_ = false;
    return after;
}

QTextTableFormat RtfTableBuilder::tableFormat(const RtfColorTable* colors, int columns) const {
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    format.setAlignment(row_.alignment);
    format.setCellPadding(pixelsOf(row_.padding >= 0 ? row_.padding : row_.gap));
    Border border = row_.border;
    for (const CellDefinition& cell : row_.cells) {
        for (const Border& side : cell.borders) {
            if (side.present && side.width >= border.width) border = side;
        }
    }
    format.setBorder(border.present ? std::max(1.0, pixelsOf(border.width)) : 0);
    format.setBorderStyle(border.present ? QTextFrameFormat::BorderStyle_Solid
                                         : QTextFrameFormat::BorderStyle_None);
    if (const QColor color = colors ? colors->color(border.color) : QColor(); color.isValid())
        format.setBorderBrush(color);
    QList<QTextLength> widths;
    int left = row_.left;
    for (const CellDefinition& cell : row_.cells) {
        // Edges come from the document unchecked; their difference can pass the range of int.
        const qint64 width = qint64(cell.right) - left;
        widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, width / kTwipsPerPixel) : QTextLength());
        left = cell.right;
    }
    // One width per column of the table, whatever the row defines: QTextTable keeps the list in step with
    // the columns it adds and removes by position, and reads and writes past the end of a shorter one.
    if (!widths.isEmpty()) {
        widths.resize(columns);
        format.setColumnWidthConstraints(widths);
    }
    return format;
}

void RtfTableBuilder::formatRow(const RtfColorTable& colors) {
    const int count = std::min<int>(table_->columns(), static_cast<int>(row_.cells.size()));
    for (int column = 0; column < count; ++column) {
        const CellDefinition& cell = row_.cells[static_cast<size_t>(column)];
        // A cell's format is also the character format of its first paragraph mark, which an empty
        // cell shows and writes back: it is added to, never replaced.
        QTextTableCell tableCell = table_->cellAt(rowIndex_, column);
        QTextTableCellFormat format = tableCell.format().toTableCellFormat();
        // The cell's alignment and the mark's superscript or subscript are one property: top, the
        // default, keeps a raised or lowered mark, which the table lays out at the top all the same.
        if (cell.alignment != QTextCharFormat::AlignTop || !isRaisedOrLowered(format.verticalAlignment()))
            format.setVerticalAlignment(cell.alignment);
        // A new row's cells start as copies of the cells above; only the definition may colour them.
        if (const QColor color = colors.color(cell.background); color.isValid())
            format.setBackground(color);
        else
            format.clearBackground();
        tableCell.setFormat(format);
    }
}

const RtfTableBuilder::CellDefinition* RtfTableBuilder::definitionAt(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    const std::vector<CellDefinition>& cells = rows_[static_cast<size_t>(row)];
    return column >= 0 && column < static_cast<int>(cells.size()) ? &cells[static_cast<size_t>(column)]
                                                                  : nullptr;
}

// A first cell spans the continued cells to its right (\clmgf, \clmrg) and below it (\clvmgf, \clvmrg).
void RtfTableBuilder::mergeCells() {
    const auto continued = [this](int row, int column, bool vertical) {
        const CellDefinition* cell = definitionAt(row, column);
        return cell && (vertical ? cell->vertical : cell->horizontal) == Merge::Continued;
    };
    for (int row = 0; row < table_->rows(); ++row) {
        for (int column = 0; column < table_->columns(); ++column) {
            const CellDefinition* cell = definitionAt(row, column);
            if (!cell || (cell->horizontal != Merge::First && cell->vertical != Merge::First)) continue;
            int columns = 1, rows = 1;
            while (cell->horizontal == Merge::First && continued(row, column + columns, false)) ++columns;
            while (cell->vertical == Merge::First && continued(row + rows, column, true)) ++rows;
            if (rows > 1 || columns > 1) table_->mergeCells(row, column, rows, columns);
        }
    }
}

}  // namespace scrivora::rtf
