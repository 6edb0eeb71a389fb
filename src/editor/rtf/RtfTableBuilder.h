#pragma once

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTableFormat>

#include <vector>

#include "rtf/RtfKeyword.h"

class QTextTable;

namespace scrivora::rtf {

class RtfColorTable;

// Builds a QTextTable from RTF's flat row model: \trowd ... \cellxN define a row, \intbl paragraphs
// fill its cells, \cell and \row close them. Rows and columns are added as the cells arrive, so a
// row definition that comes late or lists too few cells loses no text. Merged cells are joined when
// the table ends.
class RtfTableBuilder {
public:
    // False for words that do not define rows or cells.
    bool define(RtfKeyword keyword, int parameter);

    bool active() const { return table_ != nullptr; }
    // True when the next table paragraph goes to a cell other than the cursor's.
    bool needsCell() const { return !table_ || moved_; }
    // Starts the table at `at` when there is none; returns the cursor of the current cell.
    QTextCursor enterCell(QTextCursor at);
    void endCell();
    void endRow(const RtfColorTable& colors);
    // The cursor in the paragraph after the table.
    QTextCursor finish();

private:
    struct Border {
        int width = 0;
        int color = 0;
        bool present = false;
    };
    enum class Merge : quint8 { None, First, Continued };
    struct CellDefinition {
        int right = 0;
        int background = 0;
        Border borders[4];
        QTextCharFormat::VerticalAlignment alignment = QTextCharFormat::AlignTop;
        Merge horizontal = Merge::None;
        Merge vertical = Merge::None;
    };
    struct RowDefinition {
        int gap = 0;
        int left = 0;
        int padding = -1;
        Qt::Alignment alignment = Qt::AlignLeft;
        Border border;
        CellDefinition pending;
        std::vector<CellDefinition> cells;
    };

    bool defineBorder(RtfKeyword keyword, int parameter);
    bool defineCell(RtfKeyword keyword, int parameter);
    QTextTableFormat tableFormat(const RtfColorTable* colors, int columns) const;
    void formatRow(const RtfColorTable& colors);
    const CellDefinition* definitionAt(int row, int column) const;
    void mergeCells();

    RowDefinition row_;
    std::vector<std::vector<CellDefinition>> rows_;  // each finished row's cells, for merging at the end
    Border* border_ = nullptr;                       // the border that \brdr* words describe
    QTextTable* table_ = nullptr;
    int rowIndex_ = 0;
    int column_ = 0;
    int rowsUsed_ = 1;
    int columnsUsed_ = 1;
    bool moved_ = false;
    bool rowEntered_ = false;
};

}  // namespace scrivora::rtf
