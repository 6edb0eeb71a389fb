/*
 * Formats and sets the status bar panels for the caret position, the record date and the record
 * kind. The caret position counts displayed lines: the lines of every block before the caret's
 * block, plus the caret's line within the layout of its own block. Numbers go into a translated
 * format by replacing its %d fields in order.
 */
#include "records/RecordStatusPanels.h"

#include "document/NodeAccess.h"
#include "localization/Messages.h"
#include "localization/ShownDates.h"
#include "window/PanelStatusBar.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <initializer_list>

namespace scrivora {

namespace {

// Zero-based; ShowCaretPosition adds one to each.
struct CaretPlace {
    int line = 0;
    int column = 0;
};

// A block not laid out yet still takes one line.
int shownLineCount(const QTextBlock& block) {
    return std::max(1, block.layout() ? block.layout()->lineCount() : 0);
}

CaretPlace caretPlace(const QTextEdit& editor) {
    // The selection start is the lower end of any selection, so the first selected character is
    // reported whichever way the selection was made.
    const int start = editor.textCursor().selectionStart();
    const QTextDocument& document = *editor.document();
    const QTextBlock caretBlock = document.findBlock(start);
    CaretPlace place;
    for (QTextBlock block = document.begin(); block.isValid() && block != caretBlock; block = block.next())
        place.line += shownLineCount(block);
    const int inBlock = start - caretBlock.position();
    const QTextLine line =
        caretBlock.layout() ? caretBlock.layout()->lineForTextPosition(inBlock) : QTextLine();
    // Without a layout, or without a valid line, the column is the offset within the block and the
    // line count covers only the blocks before it.
    if (!line.isValid()) {
        place.column = inBlock;
        return place;
    }
    place.line += line.lineNumber();
    // Example: a block starting at 200 with the caret at 250, on its second wrapped line, which
    // starts at offset 40 in the block: line gains 1 and column is 10.
    place.column = inBlock - line.textStart();
    return place;
}

// Fills the "%3d"-style fields of a format in turn, each number right-aligned in the field's width; a
// translated format may use other widths.
QString fillNumbers(QString format, std::initializer_list<int> numbers) {
    static const QRegularExpression field(QStringLiteral("%(\\d*)d"));
    qsizetype from = 0;
    for (const int number : numbers) {
        const QRegularExpressionMatch match = field.match(format, from);
        // A format with fewer fields than numbers simply ignores the numbers left over.
        if (!match.hasMatch()) break;
        // The capture gives the field width: "%3d" with 7 gives two spaces followed by 7, and "%d"
        // gives width 0, so no padding.
        const QString filled = QStringLiteral("%1").arg(number, match.captured(1).toInt());
        format.replace(match.capturedStart(), match.capturedLength(), filled);
        // The search resumes after the inserted text, because the replacement shifts everything
        // behind it.
        from = match.capturedStart() + filled.size();
    }
    return format;
}

}  // namespace

void RecordStatusPanels::ShowCaretPosition(const QTextEdit& editor) {
    const CaretPlace place = caretPlace(editor);
    statusBar_.setPanelText(
        PanelStatusBar::CaretPanel,
        fillNumbers(Messages::text(QStringLiteral("sColRowInfo")), {place.line + 1, place.column + 1}));
}

void RecordStatusPanels::clearCaretPosition() {
    statusBar_.setPanelText(PanelStatusBar::CaretPanel, QString());
}

void RecordStatusPanels::showDate(const QString& date) {
    // A record with no stored date shows a fixed message instead of a formatted date.
    const QString shown =
        date == NoDataMarker ? Messages::text(QStringLiteral("string0074")) : ShownDates::storedDate(date);
    statusBar_.setPanelText(
        PanelStatusBar::DatePanel,
        Messages::text(QStringLiteral("AttributesInfo")).replace(QStringLiteral("%s"), shown));
}

void RecordStatusPanels::showKind(bool encrypted) {
    statusBar_.setPanelText(
        PanelStatusBar::RecordKindPanel,
        Messages::text(encrypted ? QStringLiteral("string0026") : QStringLiteral("string0033")));
}

}  // namespace scrivora
