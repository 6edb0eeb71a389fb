// Caret moves in a 1 MB record with the formatting tool bars following the caret, against the same
// moves with nothing following them.
#include "app/FormatToolBarLayout.h"
#include "editor/FontList.h"
#include "editor/FormatControls.h"
#include "editor/FormatToolBarSync.h"
#include "editor/RecordEditor.h"
#include "editor/rtf/RecordRtf.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QToolBar>

#include <cstdio>

using namespace scrivora;

namespace {

// The target size, 1,048,576 bytes, is that of the saved RTF, not of the text; largeRecord keeps
// adding paragraphs until a save reaches it.
constexpr qsizetype kTargetSize = 1 << 20;
constexpr int kMoves = 2000;
// The verdict compares the whole move with the tool bars following it against this budget, not the
// extra time the tool bars add.
constexpr double kBudgetMs = 2.0;

// Paragraphs in several fonts, sizes and styles, some centred, some in lists.
QByteArray largeRecord() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies(QStringList{QStringLiteral("Arial")});
    QTextCharFormat plain;
    plain.setFontPointSize(11);
    QByteArray rtf;
    // The RTF is saved only at paragraphs 0, 500, 1000 and so on, so few full saves are made; the
    // loop ends right after the first save that reaches the target, so the returned RTF holds
    // every paragraph written so far.
    for (int paragraph = 0; rtf.size() < kTargetSize; ++paragraph) {
        QTextBlockFormat block;
        // Paragraphs 0, 7, 14 and so on are centred, so moves cross paragraphs whose alignment
        // differs.
        if (paragraph % 7 == 0) block.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(block);
        cursor.insertText(QStringLiteral("Абзац %1: ").arg(paragraph), bold);
        cursor.insertText(QStringLiteral("заметки о работе с документами, and some plain English words."),
                          plain);
        // Every 11th paragraph (0, 11, 22 and so on) is made a decimal list, which gives the
        // paragraph buttons list state to follow.
        if (paragraph % 11 == 0) cursor.createList(QTextListFormat::ListDecimal);
        cursor.insertBlock(QTextBlockFormat());
        if (paragraph % 500 == 0) rtf = rtf::saveRecordText(document);
    }
    return rtf;
}

// Returns the mean time of one move in milliseconds: for example, 2000 moves taking 400,000,000 ns
// give 400 ms / 2000 = 0.2 ms. Any handler connected to cursorPositionChanged runs inside this
// loop, so it is counted in the time.
double timeMoves(RecordEditor& editor, const QList<int>& positions) {
    QElapsedTimer timer;
    timer.start();
    for (int position : positions) {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(position);
        editor.setTextCursor(cursor);
    }
    return timer.nsecsElapsed() / 1e6 / positions.size();
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the benchmark run without a display, but a platform set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QToolBar characterBar;
    QToolBar paragraphBar;
    FormatControls controls;
    // The tool bars and a full font list are built, so following the caret updates real controls
    // and searches a list of real size.
    buildCharacterToolBar(characterBar, controls);
    buildParagraphButtons(paragraphBar, controls);
    FillFontList(*controls.ComboBox_ListFonts);
    RecordEditor editor;
    editor.resize(900, 700);
    editor.show();
    const QByteArray record = largeRecord();
    editor.setRecordBytes(record);
    editor.setEditable(true);
    // Lets the editor finish its pending work from the load and show before any timing starts.
    QApplication::processEvents();

    QList<int> positions;
    // characterCount counts the final paragraph separator, so length is one less than it;
    // bounded(length) then draws positions from 0 to length - 1.
    const int length = editor.document()->characterCount() - 1;
    for (int i = 0; i < kMoves; ++i) positions << int(QRandomGenerator::global()->bounded(length));
    // The first pass over the positions lays out the text they reach; both timed passes find it done.
    timeMoves(editor, positions);
    const double baseline = timeMoves(editor, positions);
    // The handler is connected only after the baseline is timed, so the third pass is the only one
    // that builds a FormatToolBarSync on each move.
    QObject::connect(&editor, &QTextEdit::cursorPositionChanged,
                     [&] { FormatToolBarSync(editor, controls).RichEdit_ContentSelectionChange(); });
    const double followed = timeMoves(editor, positions);
    std::printf("record: %.2f MB of RTF, %d caret moves, %d fonts in the list\n", record.size() / 1e6, kMoves,
                controls.ComboBox_ListFonts->count());
    std::printf("caret move alone             %8.4f ms\n", baseline);
    // Printed as a ratio and as a difference: a baseline of 0.05 ms and 0.30 ms with the tool bars
    // give 6.00 and 0.2500 ms.
    std::printf("caret move with tool bars    %8.4f ms (%.2f of the move alone; tool bars %.4f ms)   %s\n",
                followed, followed / baseline, followed - baseline,
                followed <= kBudgetMs ? "within 2 ms" : "TOO SLOW");
    return 0;
}
