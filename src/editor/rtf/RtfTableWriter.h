#pragma once

class QTextTable;
class QTextTableCell;

namespace scrivora::rtf {

class RtfOutput;
class RtfWriterTables;

// Writes a table row's definition: \trowd, cell padding, the table's alignment, and per cell its
// merging, vertical alignment, background, borders and right edge. Widths the document leaves to the layout
// are shared out of a page width, so that they become fixed numbers that read back the same.
class RtfTableWriter {
public:
    static void writeRowDefinition(const QTextTable& table, int row, RtfWriterTables& tables, RtfOutput& out);

private:
    static int columnWidth(const QTextTable& table, int column);
    static void writeMerge(const QTextTableCell& cell, int row, int column, RtfOutput& out);
    static void writeCell(const QTextTable& table, int row, int column, RtfWriterTables& tables,
                          RtfOutput& out);
};

}  // namespace scrivora::rtf
