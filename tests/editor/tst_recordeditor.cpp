/*
 * Qt Test suite for RecordEditor and the helpers around it. It covers zoom levels and how zoom
 * scales text, tables and pictures, and zooms the layout cannot bear being refused. It also covers
 * undo limits, read-only mode, pasted pictures, finding and clicking links, and drawing stored
 * colours readably on light and dark palettes. Helpers in the anonymous namespace build documents,
 * measure laid-out rectangles and sample drawn colours, and every slot makes its own editor. The
 * cleanup slot restores the default application palette after each test, so a palette one colour
 * test sets never reaches the next.
 */
#include "config/ColourTheme.h"
#include "editor/LinkFinder.h"
#include "editor/LinkOpener.h"
#include "editor/ReadableColour.h"
#include "editor/RecordEditor.h"
#include "editor/ZoomFit.h"
#include "editor/ZoomLevels.h"
#include "editor/rtf/RecordRtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextTable>
#include <QtTest>

using namespace scrivora;

namespace {

// A record with a line of 12-point text, a table with fixed column widths and a 40x30 picture.
void fillWithTextTableAndPicture(RecordEditor& editor) {
    // A cursor made on the document starts at position 0, and every insert below continues from
    // where the previous one left it.
    QTextCursor cursor(editor.document());
    QTextCharFormat large;
    large.setFontPointSize(12);
    cursor.insertText(QStringLiteral("Заголовок записи"), large);
    cursor.insertBlock();
    QTextTableFormat table;
    table.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 150)});
    // insertTable leaves the cursor in the first cell, so the move to End is needed before the
    // picture block; without it the picture would land inside the table.
    cursor.insertTable(2, 2, table);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The image is added to the document as a resource under the given name, and that name is what
    // the image format refers to.
    cursor.insertImage(picture, QStringLiteral("picture"));
}

// Bounding rectangles of the three parts placed by fillWithTextTableAndPicture, taken before and
// after a zoom so their ratios can be compared.
struct LaidOut {
    QRectF text;
    QRectF table;
    QRectF picture;
};

LaidOut layoutOf(const RecordEditor& editor) {
    const QTextDocument& document = *editor.document();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    // Relies on the table being the root frame's first child frame, as fillWithTextTableAndPicture
    // makes it; the first block is the 12-point line and the last block holds the picture.
    QTextFrame* table = document.rootFrame()->childFrames().first();
    return {layout.blockBoundingRect(document.firstBlock()), layout.frameBoundingRect(table),
            layout.blockBoundingRect(document.lastBlock())};
}

// Letters cycle through a to z, one per step: 3 steps give "abc", 28 give the alphabet followed by
// "ab".
QString stepsText(int steps) {
    QString text;
    for (int i = 0; i < steps; ++i) text += QLatin1Char('a' + i % 26);
    return text;
}

// Each step inserts at the start, so that no two steps merge into one.
void makeSteps(RecordEditor& editor, int steps) {
    for (int i = 0; i < steps; ++i) {
        QTextCursor cursor(editor.document());
        // A fresh cursor each time starts at position 0.
        cursor.insertText(QString(QLatin1Char('a' + i % 26)));
    }
}

// Takes the string by value and reverses that copy.
QString reversed(QString text) {
    std::reverse(text.begin(), text.end());
    return text;
}

QPoint pointOf(const RecordEditor& editor, int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    // The caret rectangle sits on the boundary before `position`; moving 3 pixels right from its
    // centre puts a click inside the character that starts there rather than between two
    // characters.
    return editor.cursorRect(cursor).center() + QPoint(3, 0);
}

// A record as the program stores it: one run of large text in `text` on `background`, in a one-cell
// table shaded `cell`; an invalid colour is none.
QByteArray colouredRecord(const QColor& text, const QColor& background, const QColor& cell) {
    // Builds the document apart from any editor and saves it with rtf::saveRecordText, so the
    // bytes are the stored form that setRecordBytes later reads.
    QTextDocument document;
    QTextCursor cursor(&document);
    // With no valid cell colour no table is made, and the text goes straight into the root frame.
    if (cell.isValid()) {
        QTextTable* table = cursor.insertTable(1, 1);
        QTextTableCellFormat shaded;
        shaded.setBackground(cell);
        table->cellAt(0, 0).setFormat(shaded);
        // Moves into the shaded cell so the text is written inside it.
        cursor = table->cellAt(0, 0).firstCursorPosition();
    }
    QTextCharFormat format;
    format.setFontPointSize(24);
    // An invalid colour leaves the property unset, so the saved record carries no colour for that
    // part and the editor falls back to its palette.
    if (text.isValid()) format.setForeground(text);
    if (background.isValid()) format.setBackground(background);
    cursor.insertText(QStringLiteral("Sample words"), format);
    return rtf::saveRecordText(document);
}

// The colour the letter at `position` is drawn in: what the editor lays over the text where it lays
// anything, else the text's own colour, else the palette's.
QColor shownColourAt(const RecordEditor& editor, int position) {
    // Looks first at the block layout's format ranges, the drawing the editor lays over the text
    // without changing it, and takes the foreground of a range that covers the letter.
    const QTextBlock block = editor.document()->findBlock(position);
    // Format ranges count from the start of their block, so the document position is turned into
    // an offset within the block.
    const int inBlock = position - block.position();
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (inBlock >= range.start && inBlock < range.start + range.length &&
            range.format.hasProperty(QTextFormat::ForegroundBrush))
            return range.format.foreground().color();
    QTextCursor letter(block);
    // A cursor's charFormat is that of the character before it, so sitting at position + 1 reads
    // the letter at `position`.
    letter.setPosition(position + 1);
    const QTextCharFormat own = letter.charFormat();
    return own.hasProperty(QTextFormat::ForegroundBrush) ? own.foreground().color()
                                                         : editor.palette().color(QPalette::Text);
}

// The most any pixel of the text from `from` to `to` stands out from `background`, as the screen shows it.
double drawnContrast(RecordEditor& editor, int from, int to, const QColor& background) {
    // The area is the union of the caret rectangles at `from` and `to`, shrunk by a pixel on each
    // side. It covers the text only when both ends lie on one line, as the single line "Sample
    // words" does in these tests.
    QTextCursor start(editor.document()), end(editor.document());
    start.setPosition(from);
    end.setPosition(to);
    const QRect area = editor.cursorRect(start).united(editor.cursorRect(end)).adjusted(1, 1, -1, -1);
    // Grabs the viewport as it is currently painted, so the result reflects real drawing, overlays
    // and palette included.
    const QImage shot = editor.viewport()->grab().toImage();
    // Starts at 1, so an area with no pixels yields 1; each pixel can only raise the result.
    double most = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, ReadableColour::contrast(shot.pixelColor(x, y), background));
    return most;
}

void usePalette(const QPalette& palette) {
    // processEvents lets the palette change reach the editor and its layouts before the caller
    // inspects them.
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

}  // namespace

class TestRecordEditor : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and puts back the default palette that the colour tests
    // replace.
    void cleanup() { usePalette(QPalette()); }
    void zoomLevels();
    void nearestLevel_data();
    void nearestLevel();
    void zoomScalesTextTablesAndPictures_data();
    void zoomScalesTextTablesAndPictures();
    void zoomLeavesStoredTextAlone();
    void zoomTooLargeForTheRecordIsRefused_data();
    void zoomTooLargeForTheRecordIsRefused();
    void wrappingTooLargeAZoomReturnsToNormalSize();
    void recordIsLoadedAtNormalSize();
    void longRecordIsShownBeforeItIsLaidOut();
    void ctrlWheelZoomsInsteadOfScrolling();
    void undoKeepsTheLastHundredSteps();
    void undoFromKeyboardKeepsTheLimit();
    void readOnlyRefusesTypingButSelects();
    void pastedPictureBecomesPartOfTheRecord();
    void findsLinks_data();
    void findsLinks();
    void linkUrls_data();
    void linkUrls();
    void linksAreShownWithoutChangingTheText();
    void clickOnLinkIsReported_data();
    void clickOnLinkIsReported();
    void missingFileIsNotOpened();
    void typingAfterALinkLeavesTheLink_data();
    void typingAfterALinkLeavesTheLink();
    void newParagraphAfterALinkLeavesTheLink();
    void storedColoursAreDrawnReadable_data();
    void storedColoursAreDrawnReadable();
    void lightPageDrawsTheStoredColoursAgain();
    void typingOnADarkPageLeavesTheDrawingOutOfTheText();
    void linksReadOnADarkPage();
};

void TestRecordEditor::zoomLevels() {
    const QStringList& captions = ZoomLevels::captions();
    // 46 levels run from 10% to 125000%; NormalLevel is the 100% entry, which is level 9 by the
    // nearestLevel data.
    QCOMPARE(captions.size(), 46);
    QCOMPARE(captions.first(), QStringLiteral("10%"));
    QCOMPARE(captions.at(ZoomLevels::NormalLevel), QStringLiteral("100%"));
    QCOMPARE(captions.at(10), QStringLiteral("125%"));
    QCOMPARE(captions.last(), QStringLiteral("125000%"));
    // Every level shows what its caption says.
    for (int level = 0; level < captions.size(); ++level)
        QCOMPARE(QString::number(ZoomLevels::percentOf(level)) + QLatin1Char('%'), captions.at(level));
    // A level below the list has no percentage and gives 0.
    QCOMPARE(ZoomLevels::percentOf(-1), 0);
}

void TestRecordEditor::nearestLevel_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("level");
    QTest::newRow("first") << 10 << 0;
    QTest::newRow("normal") << 100 << 9;
    // 130 lies between the 125% at level 10 and the next level, and is nearer 125. Any value
    // outside 10..125000 gives -1 rather than the nearest end.
    QTest::newRow("between levels, nearer the lower") << 130 << 10;
    QTest::newRow("between levels, nearer the upper") << 170 << 12;
    QTest::newRow("last") << 125000 << 45;
    QTest::newRow("below the list") << 5 << -1;
    QTest::newRow("above the list") << 130000 << -1;
}

void TestRecordEditor::nearestLevel() {
    QFETCH(int, percent);
    QFETCH(int, level);
    QCOMPARE(ZoomLevels::levelNearest(percent), level);
}

void TestRecordEditor::zoomScalesTextTablesAndPictures_data() {
    QTest::addColumn<int>("percent");
    QTest::newRow("50%") << 50;
    QTest::newRow("200%") << 200;
    QTest::newRow("1000%") << 1000;
}

void TestRecordEditor::zoomScalesTextTablesAndPictures() {
    QFETCH(int, percent);
    RecordEditor editor;
    editor.resize(600, 400);
    // Without wrapping, lines keep their natural width instead of the viewport's, so text width
    // can grow with the zoom and be compared.
    editor.setWordWrap(false);
    fillWithTextTableAndPicture(editor);
    const LaidOut normal = layoutOf(editor);

    QVERIFY(editor.setZoomPercent(percent));
    QCOMPARE(editor.zoomPercent(), percent);

    const LaidOut zoomed = layoutOf(editor);
    // For example at 200% the factor is 2.0, and the text height must then be within 1.8 to 2.2
    // times its normal height. The table and the picture have fixed sizes, so they get the tighter
    // 5% tolerance.
    const double factor = percent / 100.0;
    // The device resolution is a whole number of dots per inch, hence the tolerance.
    QVERIFY2(qAbs(zoomed.text.height() / normal.text.height() - factor) < 0.1 * factor,
             qPrintable(QString::number(zoomed.text.height())));
    QVERIFY(qAbs(zoomed.text.width() / normal.text.width() - factor) < 0.1 * factor);
    QVERIFY(qAbs(zoomed.table.width() / normal.table.width() - factor) < 0.05 * factor);
    QVERIFY(qAbs(zoomed.picture.height() / normal.picture.height() - factor) < 0.05 * factor);

    // Zero is accepted and means normal size. Returning to 100% must reproduce the table's
    // rectangle exactly, so zooming leaves no drift in the layout.
    QVERIFY(editor.setZoomPercent(0));
    QCOMPARE(editor.zoomPercent(), 100);
    QCOMPARE(layoutOf(editor).table, normal.table);
    QCOMPARE(layoutOf(editor).picture.height(), normal.picture.height());
}

void TestRecordEditor::zoomLeavesStoredTextAlone() {
    RecordEditor editor;
    fillWithTextTableAndPicture(editor);
    const QString digest = editor.contentDigest();
    const QString html = editor.toHtml();
    const int undoSteps = editor.document()->availableUndoSteps();

    // Zoom must change only how the record is shown: the digest, the HTML, the document's default
    // font and the undo count must stay as they were, so zooming is not an edit.
    QVERIFY(editor.setZoomPercent(300));

    QCOMPARE(editor.contentDigest(), digest);
    QCOMPARE(editor.toHtml(), html);
    QCOMPARE(editor.document()->defaultFont(), editor.font());
    QCOMPARE(editor.document()->availableUndoSteps(), undoSteps);
}

// Wrapped at the window's width, a few hundred lines at the highest levels would outgrow what the
// text layout can measure, and laying them out would never end.
void TestRecordEditor::zoomTooLargeForTheRecordIsRefused_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("laid out on the screen") << true;
    QTest::newRow("never shown") << false;
}

// Covers both the case where the editor has laid the text out on screen and the case where it
// never has, so the refusal cannot depend on layout done by painting.
void TestRecordEditor::zoomTooLargeForTheRecordIsRefused() {
    QFETCH(bool, shown);
    RecordEditor editor;
    editor.resize(600, 400);
    if (shown) {
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
    }
    QStringList lines;
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("Строка %1 длинной записи из нескольких слов").arg(i);
    // 2000 plain-text lines, loaded as local 8-bit bytes.
    editor.setRecordBytes(lines.join(QLatin1Char('\n')).toLocal8Bit());
    QVERIFY(editor.setZoomPercent(200));

    // The refused zoom returns false and leaves the current 200% in place.
    QVERIFY(!editor.setZoomPercent(125000));

    QCOMPARE(editor.zoomPercent(), 200);
    QVERIFY(editor.setZoomPercent(50));
    // After a smaller zoom is accepted, ZoomFit::fits agrees that the document fits at that zoom
    // for the viewport's width.
    QVERIFY(ZoomFit::fits(*editor.document(), 50, 50, editor.viewport()->width()));
}

void TestRecordEditor::wrappingTooLargeAZoomReturnsToNormalSize() {
    RecordEditor editor;
    editor.resize(600, 400);
    editor.setWordWrap(false);
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("Строка %1 длинной записи из нескольких слов").arg(i);
    editor.setRecordBytes(lines.join(QLatin1Char('\n')).toLocal8Bit());
    // With wrapping off, 5000% is accepted for 300 lines.
    QVERIFY(editor.setZoomPercent(5000));

    // Turning wrapping on at that zoom keeps the wrapping and drops the zoom back to 100% instead.
    editor.setWordWrap(true);

    QVERIFY(editor.wrapsWords());
    QCOMPARE(editor.zoomPercent(), 100);
}

void TestRecordEditor::recordIsLoadedAtNormalSize() {
    RecordEditor editor;
    QVERIFY(editor.setZoomPercent(400));
    // Loading a record resets the zoom set on the previous one to normal size.
    editor.setRecordBytes("text");
    QCOMPARE(editor.zoomPercent(), 100);
}

// Showing a long record lays out its start; the rest follows in idle time, while the user reads. The
// caret, at the start, selects nothing.
void TestRecordEditor::longRecordIsShownBeforeItIsLaidOut() {
    RecordEditor editor;
    editor.resize(400, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setRecordBytes(
        QByteArray("{\\rtf1 " + QByteArray("a line of the long record\\par\n").repeated(20000) + "end}"));
    editor.showFromStart();
    const QTextCursor caret = editor.textCursor();
    QCOMPARE(caret.position(), 0);
    QVERIFY(!caret.hasSelection());
    // Right after showFromStart the last paragraph has no lines yet. QTRY keeps the event loop
    // running for up to 60 seconds until idle-time layout reaches it.
    QCOMPARE(editor.document()->lastBlock().layout()->lineCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(editor.document()->lastBlock().layout()->lineCount() > 0, 60000);
}

void TestRecordEditor::ctrlWheelZoomsInsteadOfScrolling() {
    RecordEditor editor;
    editor.resize(300, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setEditable(false);
    // 200 lines make the record taller than the 200-pixel window, so a plain wheel turn has
    // something to scroll.
    editor.setRecordBytes(QByteArray("line\n").repeated(200));
    QSignalSpy zoomed(&editor, &RecordEditor::zoomWheelTurned);
    QSignalSpy turned(&editor, &RecordEditor::wheelTurned);
    const QFont font = editor.document()->defaultFont();
    const QPointF at(50, 50);
    const auto turn = [&](int delta, Qt::KeyboardModifiers modifiers) {
        // The wheel event carries only an angle delta, in eighths of a degree, and is sent
        // straight to the viewport where the text edit handles wheels.
        QWheelEvent wheel(at, editor.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.viewport(), &wheel);
    };

    turn(60, Qt::ControlModifier);
    turn(60, Qt::ControlModifier);
    // Two turns of 60 add up to one 120-unit notch and report +1; -240 is two notches and reports
    // -2. Partial turns are accumulated, not lost.
    turn(-240, Qt::ControlModifier);

    QCOMPARE(zoomed.size(), 2);
    QCOMPARE(zoomed.at(0).at(0).toInt(), 1);
    QCOMPARE(zoomed.at(1).at(0).toInt(), -2);
    // Ctrl+wheel must neither scroll nor zoom by itself; it only reports the steps through
    // zoomWheelTurned.
    QCOMPARE(editor.verticalScrollBar()->value(), 0);
    // The text edit's own Ctrl+wheel would have enlarged the default font, which is stored.
    QCOMPARE(editor.document()->defaultFont(), font);

    turn(-120, Qt::NoModifier);
    QCOMPARE(zoomed.size(), 2);
    QVERIFY(editor.verticalScrollBar()->value() > 0);
    // wheelTurned is emitted for all four turns, with or without Ctrl, while the zoom signal still
    // counts only the two notches.
    QCOMPARE(turned.size(), 4);
}

void TestRecordEditor::undoKeepsTheLastHundredSteps() {
    RecordEditor editor;
    makeSteps(editor, 105);
    const QString all = reversed(stepsText(105));
    QCOMPARE(editor.toPlainText(), all);

    // 105 steps were made but only the last 100 can be undone, so extra undos stop with the first
    // 5 letters still in place.
    for (int i = 0; i < 110; ++i) editor.undoStep();
    QCOMPARE(editor.toPlainText(), reversed(stepsText(5)));

    for (int i = 0; i < 110; ++i) editor.redoStep();
    QCOMPARE(editor.toPlainText(), all);

    editor.undoStep();
    editor.undoStep();
    makeSteps(editor, 1);
    editor.redoStep();
    // After two undos a new step empties the redo history, so the redo does nothing. The text is
    // the new 'a' in front of the original minus its first two letters.
    QCOMPARE(editor.toPlainText(), QLatin1Char('a') + all.mid(2));
}

void TestRecordEditor::undoFromKeyboardKeepsTheLimit() {
    RecordEditor editor;
    editor.setRecordBytes("record");
    makeSteps(editor, 102);
    // Ctrl+Z typed on the keyboard obeys the same 100-step limit. Loading "record" is not itself
    // an undo step, so it survives.
    for (int i = 0; i < 102; ++i) QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), reversed(stepsText(2)) + QStringLiteral("record"));

    // A record loaded anew has nothing to undo.
    editor.setRecordBytes("other");
    makeSteps(editor, 1);
    for (int i = 0; i < 3; ++i) editor.undoStep();
    QCOMPARE(editor.toPlainText(), QStringLiteral("other"));
}

void TestRecordEditor::readOnlyRefusesTypingButSelects() {
    RecordEditor editor;
    editor.setRecordBytes("record text");
    makeSteps(editor, 1);
    editor.setEditable(false);
    QVERIFY(!editor.isEditable());

    // While read-only, typed keys are ignored, yet End and Shift+Left still move and select.
    // undoStep also leaves the earlier step in place.
    QTest::keyClicks(&editor, QStringLiteral("typed"));
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
    editor.undoStep();

    QCOMPARE(editor.toPlainText(), QStringLiteral("arecord text"));
    QCOMPARE(editor.textCursor().selectedText(), QStringLiteral("t"));

    editor.setEditable(true);
    QTest::keyClicks(&editor, QStringLiteral("!"));
    // Once editable again, typing replaces the selected "t". The two undos then take back the "!"
    // and the step made before read-only mode, so the history survived the switch.
    QCOMPARE(editor.toPlainText(), QStringLiteral("arecord tex!"));
    editor.undoStep();
    editor.undoStep();
    QCOMPARE(editor.toPlainText(), QStringLiteral("record text"));
}

void TestRecordEditor::pastedPictureBecomesPartOfTheRecord() {
    RecordEditor editor;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::green);
    auto* data = new QMimeData;
    data->setImageData(picture);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);

    editor.paste();

    // The pasted picture must be stored in the document as an image whose name resolves to an 8x6
    // image resource, so it is saved with the record.
    const QTextCharFormat format = editor.document()->firstBlock().begin().fragment().charFormat();
    QVERIFY(format.isImageFormat());
    const QVariant image =
        editor.document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
    QCOMPARE(qvariant_cast<QImage>(image).size(), QSize(8, 6));
}

void TestRecordEditor::findsLinks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("web address") << "see http://example.org/a?b=1 now"
                                 << QStringList{"http://example.org/a?b=1"};
    // Closing brackets and sentence punctuation after a link, and the trailing comma in the
    // Windows case, are not part of the link.
    QTest::newRow("sentence punctuation")
        << "(see https://example.org/page)." << QStringList{"https://example.org/page"};
    QTest::newRow("file link with escaped blanks")
        << "file:///home/user/My%20Docs/50%25.txt" << QStringList{"file:///home/user/My%20Docs/50%25.txt"};
    QTest::newRow("windows file link")
        << "file:///C:\\My%20Docs\\a.txt," << QStringList{"file:///C:\\My%20Docs\\a.txt"};
    QTest::newRow("www and mail") << "www.example.com or mailto:me@example.com"
                                  << QStringList{"www.example.com", "mailto:me@example.com"};
    QTest::newRow("capitals") << "HTTP://EXAMPLE.ORG" << QStringList{"HTTP://EXAMPLE.ORG"};
    // A bare domain without www, a scheme missing its colon and a scheme joined to a preceding
    // word all give no link.
    QTest::newRow("no scheme") << "example.org and http// and xhttp://a" << QStringList{};
    QTest::newRow("cyrillic path") << "ftp://сервер/файл" << QStringList{"ftp://сервер/файл"};
}

void TestRecordEditor::findsLinks() {
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    QStringList found;
    // Each found link is turned back into the substring it covers, so the comparison shows the
    // text that was recognised.
    for (const LinkFinder::Link& link : LinkFinder::find(text)) found << text.mid(link.start, link.length);
    QCOMPARE(found, links);
}

void TestRecordEditor::linkUrls_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QUrl>("url");
    // A file link is percent-decoded back to a local path, so %20 becomes a blank and %25 a
    // percent sign.
    QTest::newRow("file path back with its blanks")
        << "file:///home/user/My%20Docs/50%25.txt" << QUrl::fromLocalFile("/home/user/My Docs/50%.txt");
    QTest::newRow("www") << "www.example.com" << QUrl("http://www.example.com");
    // A blank in a web link is encoded as %20 in the URL.
    QTest::newRow("web") << "https://example.org/a b" << QUrl("https://example.org/a%20b");
}

void TestRecordEditor::linkUrls() {
    QFETCH(QString, link);
    QFETCH(QUrl, url);
    QCOMPARE(LinkFinder::urlOf(link), url);
}

void TestRecordEditor::linksAreShownWithoutChangingTheText() {
    RecordEditor editor;
    editor.setRecordBytes("Read http://example.org today");
    const QString digest = editor.contentDigest();
    const QTextBlock block = editor.document()->firstBlock();
    // Waits because the link drawing is applied to the layout after loading, not when the record
    // is read.
    QTRY_VERIFY(!block.layout()->formats().isEmpty());

    const QTextLayout::FormatRange shown = block.layout()->formats().first();
    QCOMPARE(shown.start, 5);
    QCOMPARE(shown.length, 18);
    QVERIFY(shown.format.fontUnderline());
    // The underline exists only in the layout's format range; the stored character format and the
    // digest are unchanged.
    QVERIFY(!block.begin().fragment().charFormat().fontUnderline());
    QCOMPARE(editor.contentDigest(), digest);
}

void TestRecordEditor::clickOnLinkIsReported_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("reported");
    // "Go: " takes positions 0 to 3, so 8 falls inside the found link. The record is 28 characters
    // long, so the anchor "там" takes 28 to 30 and 29 is its middle letter.
    QTest::newRow("left on the link") << 8 << Qt::LeftButton << "http://example.org";
    QTest::newRow("right on the link") << 8 << Qt::RightButton << "http://example.org";
    QTest::newRow("left beside the link") << 1 << Qt::LeftButton << "";
    QTest::newRow("left on a hyperlink") << 29 << Qt::LeftButton << "https://anchor.example";
}

void TestRecordEditor::clickOnLinkIsReported() {
    QFETCH(int, position);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, reported);
    RecordEditor editor;
    editor.resize(500, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setRecordBytes("Go: http://example.org  and ");
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorHref(QStringLiteral("https://anchor.example"));
    cursor.insertText(QStringLiteral("там"), anchor);
    // The click is made read-only, so it cannot be taken as placing the caret for typing.
    editor.setEditable(false);
    QSignalSpy clicked(&editor, &RecordEditor::linkClicked);

    QTest::mouseClick(editor.viewport(), button, Qt::NoModifier, pointOf(editor, position));

    // An empty expected string means a click beside a link must not emit linkClicked at all.
    if (reported.isEmpty()) {
        QCOMPARE(clicked.size(), 0);
        return;
    }
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().at(0).toString(), reported);
    // The button is reported as the second argument, so a right click on a link is reported too.
    QCOMPARE(clicked.first().at(1).value<Qt::MouseButton>(), button);
}

void TestRecordEditor::missingFileIsNotOpened() {
    QTemporaryDir folder;
    // The file path lies in a freshly made empty temporary folder, so it does not exist; neither
    // it nor an empty URL is opened.
    QVERIFY(!openLinkWithDesktop(QUrl::fromLocalFile(folder.filePath("missing.txt"))));
    QVERIFY(!openLinkWithDesktop(QUrl()));
}

void TestRecordEditor::typingAfterALinkLeavesTheLink_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("typedIsLink");
    // "see " is 4 characters, the link's text "docs" follows, then " now".
    QTest::newRow("at the link's end") << 8 << false;
    QTest::newRow("inside the link") << 6 << true;
    QTest::newRow("before the link") << 4 << false;
    QTest::newRow("after the link's end") << 9 << false;
}

void TestRecordEditor::typingAfterALinkLeavesTheLink() {
    QFETCH(int, position);
    QFETCH(bool, typedIsLink);
    RecordEditor editor;
    editor.setRecordBytes(
        "{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue255;}see {\\field{\\*\\fldinst{HYPERLINK "
        "\"https://example.org/\"}}{\\fldrslt{\\ul\\cf1 docs}}} now\\par}");
    editor.setEditable(true);
    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    editor.setTextCursor(cursor);

    // The typed letter lands at `position`, so a cursor at position + 1 reads its format below.
    QTest::keyClick(&editor, Qt::Key_X);

    QTextCursor typed(editor.document());
    typed.setPosition(position + 1);
    QCOMPARE(typed.charFormat().isAnchor(), typedIsLink);
    QCOMPARE(typed.charFormat().fontUnderline(), typedIsLink);
}

// Enter at a link that ends its paragraph, then typing: the new paragraph's text is no part of the link.
void TestRecordEditor::newParagraphAfterALinkLeavesTheLink() {
    RecordEditor editor;
    editor.setRecordBytes(
        "{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue255;}see {\\field{\\*\\fldinst{HYPERLINK "
        "\"https://example.org/\"}}{\\fldrslt{\\ul\\cf1 docs}}}\\par}");
    editor.setEditable(true);
    editor.moveCursor(QTextCursor::End);
    // Enter at the end of "docs", which closes its paragraph, starts a new paragraph for "xy".
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, QStringLiteral("xy"));
    QCOMPARE(editor.document()->lastBlock().text(), QStringLiteral("xy"));
    for (int offset : {1, 2}) {
        QTextCursor typed(editor.document()->lastBlock());
        typed.setPosition(typed.position() + offset);
        QVERIFY(!typed.charFormat().isAnchor());
        QVERIFY(!typed.charFormat().fontUnderline());
    }
    // The saved RTF must not carry the link's underline into the new text.
    QVERIFY(!editor.recordBytes().contains("\\ul xy"));
}

void TestRecordEditor::storedColoursAreDrawnReadable_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("cell");
    QTest::addColumn<QPalette>("page");
    // A default QColor is invalid and stands for "no colour" in colouredRecord.
    const QColor none, black(Qt::black), navy(0, 0, 128), yellow(Qt::yellow), white(Qt::white),
        darkGrey(64, 64, 64);
    // The same ten cases run on each palette, twenty rows in all, named like "black, light page".
    for (const auto& [pageName, page] :
         {std::pair{"light", ColourTheme::lightPalette()}, std::pair{"dark", ColourTheme::darkPalette()}}) {
        const auto row = [pageName](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2 page").arg(name, pageName)));
        };
        row("black") << black << none << none << page;
        row("navy") << navy << none << none << page;
        row("dark grey") << darkGrey << none << none << page;
        row("no colour") << none << none << none << page;
        row("black on yellow") << black << yellow << none << page;
        row("no colour on yellow") << none << yellow << none << page;
        row("navy on white") << navy << white << none << page;
        row("no colour on white") << none << white << none << page;
        row("no colour in a yellow cell") << none << none << yellow << page;
        row("navy in a white cell") << navy << none << white << page;
    }
}

// Readable where shown, and nothing of it in the record: its RTF, its undo steps, its changed state.
void TestRecordEditor::storedColoursAreDrawnReadable() {
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(QColor, cell);
    QFETCH(QPalette, page);
    RecordEditor editor;
    editor.resize(500, 200);
    const QByteArray stored = colouredRecord(text, background, cell);
    // The record is loaded and shown before the palette changes, so the drawing has to follow a
    // palette switch on a record already on screen.
    editor.setRecordBytes(stored);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QString digest = editor.contentDigest();

    usePalette(page);

    const int start = editor.document()->find(QStringLiteral("Sample")).selectionStart();
    // The background the letters sit on: the text's own highlight if stored, else the cell
    // shading, else the page's Base. For "no colour in a yellow cell" it is yellow, with the
    // page's Text as the own colour.
    const QColor behind = background.isValid() ? background
                          : cell.isValid()     ? cell
                                               : page.color(QPalette::Base);
    const QColor own = text.isValid() ? text : page.color(QPalette::Text);
    const QColor shown = shownColourAt(editor, start + 2);
    QVERIFY2(ReadableColour::contrast(shown, behind) >= ReadableColour::TextContrast,
             qPrintable(shown.name() + " on " + behind.name()));
    // A stored colour that is already readable must be drawn as stored.
    if (ReadableColour::contrast(own, behind) >= ReadableColour::TextContrast) QCOMPARE(shown, own);
    // A changed colour keeps its hue within 2 degrees. The saturation check skips greys, whose
    // hslHue is -1.
    if (own.hslSaturation() > 0 && shown != own) QVERIFY(qAbs(shown.hslHue() - own.hslHue()) <= 2);
    // Checks the pixels actually painted over the twelve letters, not only the formats.
    QVERIFY(drawnContrast(editor, start, start + 12, behind) >= ReadableColour::TextContrast);

    // None of the drawing reaches the record: the bytes, the digest, the undo history and the
    // modified flag all stay as loaded.
    QCOMPARE(editor.recordBytes(), stored);
    QCOMPARE(editor.contentDigest(), digest);
    QCOMPARE(editor.document()->availableUndoSteps(), 0);
    QVERIFY(!editor.document()->isModified());
}

void TestRecordEditor::lightPageDrawsTheStoredColoursAgain() {
    RecordEditor editor;
    editor.setRecordBytes(colouredRecord(QColor(0, 0, 128), QColor(), QColor()));
    usePalette(ColourTheme::darkPalette());
    // On the dark page the navy text gets an overlay; going back to the light page removes every
    // overlay range and shows navy itself.
    QVERIFY(!editor.document()->firstBlock().layout()->formats().isEmpty());
    usePalette(ColourTheme::lightPalette());
    QVERIFY(editor.document()->firstBlock().layout()->formats().isEmpty());
    QCOMPARE(shownColourAt(editor, 1), QColor(0, 0, 128));
}

// Typed text takes the stored colour and is drawn readable; undo takes back the typing and nothing else.
void TestRecordEditor::typingOnADarkPageLeavesTheDrawingOutOfTheText() {
    usePalette(ColourTheme::darkPalette());
    RecordEditor editor;
    const QByteArray stored = colouredRecord(QColor(0, 0, 128), QColor(), QColor());
    editor.setRecordBytes(stored);
    editor.setEditable(true);
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral("xy"));

    // characterCount includes the final paragraph separator, so for "Sample wordsxy" it is 15, and
    // 15 - 2 = 13 is the position of the typed "y".
    const int typed = editor.document()->characterCount() - 2;
    // The caret's format keeps the stored navy, so typed text stores the record's colour and not
    // the lighter colour drawn on screen.
    QCOMPARE(editor.textCursor().charFormat().foreground().color(), QColor(0, 0, 128));
    QVERIFY(ReadableColour::contrast(shownColourAt(editor, typed),
                                     ColourTheme::darkPalette().color(QPalette::Base)) >=
            ReadableColour::TextContrast);
    // The two typed letters form one undo step, and undoing it gives back exactly the stored
    // bytes.
    QCOMPARE(editor.document()->availableUndoSteps(), 1);
    editor.undoStep();
    QCOMPARE(editor.recordBytes(), stored);
}

void TestRecordEditor::linksReadOnADarkPage() {
    usePalette(ColourTheme::darkPalette());
    RecordEditor editor;
    editor.setRecordBytes("Read http://example.org today");
    const QTextLayout::FormatRange link = editor.document()->firstBlock().layout()->formats().first();
    QCOMPARE(link.start, 5);
    QVERIFY(link.format.fontUnderline());
    // The link's overlay colour must stand out from the dark page's Base by at least the readable
    // text contrast.
    QVERIFY(ReadableColour::contrast(link.format.foreground().color(),
                                     ColourTheme::darkPalette().color(QPalette::Base)) >=
            ReadableColour::TextContrast);
}

// QTEST_MAIN creates the application object and runs each private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRecordEditor)
#include "tst_recordeditor.moc"
