// Writing the editor's document as RTF: the rich-edit style, every attribute the editor sets, and
// output that is stable under reading back.
#include "editor/rtf/RecordRtf.h"
#include "editor/rtf/RtfListSpec.h"
#include "rtf/rtf_fixture.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

#include <algorithm>
#include <limits>

using namespace scrivora::rtf;
using namespace scrivora::rtf::testing;

namespace {

std::unique_ptr<QTextDocument> roundTripped(const QTextDocument& document) {
    return loadedDocument(saveRecordText(document));
}

// "a word b" with `format` on "word" and `block` on the paragraph.
std::unique_ptr<QTextDocument> formattedDocument(const QTextCharFormat& format,
                                                 const QTextBlockFormat& block = {}) {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    // Set before any text, so the paragraph format lands on the single block that "a word b"
    // fills; roundTripsParagraphFormats reads it back from the first block.
    cursor.setBlockFormat(block);
    cursor.insertText(u"a "_qs);
    // Only this run gets `format`; the tests look it up afterwards by its text "word".
    cursor.insertText(u"word"_qs, format);
    // Passing an empty format keeps " b" plain, whatever format the cursor holds after "word";
    // roundTripsCharacterFormats relies on this to check that a property stops where the word
    // ends.
    cursor.insertText(u" b"_qs, QTextCharFormat());
    return document;
}

// Walks the blocks from the start and returns the table around the first block that lies in one,
// or nullptr when the document holds no table.
QTextTable* firstTable(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextTable* table = QTextCursor(block).currentTable()) return table;
    }
    return nullptr;
}

// A document with something of everything the editor makes.
std::unique_ptr<QTextDocument> editorDocument() {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // A Cyrillic run, a bold run, then a run with an empty format so that the bold ends after the
    // second word.
    cursor.insertText(u"Заметка "_qs);
    cursor.insertText(u"важная"_qs, bold);
    cursor.insertText(u" ok"_qs, QTextCharFormat());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListLowerRoman);
    // insertList starts a new block as the list's first item, so "one" and "two" become two items
    // of one lower-roman list.
    cursor.insertList(numbers);
    cursor.insertText(u"one"_qs);
    cursor.insertBlock();
    cursor.insertText(u"two"_qs);
    // An empty block format leaves the list, so the table inserted next belongs to no list.
    cursor.insertBlock(QTextBlockFormat());
    QTextTableFormat grid;
    grid.setCellPadding(4);
    // A 2×2 table with padding 4 in which only the bottom-right cell gets text, leaving three
    // empty cells for the writer to handle.
    QTextTable* table = cursor.insertTable(2, 2, grid);
    table->cellAt(1, 1).firstCursorPosition().insertText(u"cell"_qs);
    // insertTable leaves the cursor in the first cell; moving to the block after the table keeps
    // the link and the image out of the table.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    // A 3×2 image filled green, stored as a resource named "pasted" that insertImage below refers
    // to; writesEditorImages expects it written as a 3 by 2 PNG and checks one pixel's colour
    // after reading.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    document->addResource(QTextDocument::ImageResource, QUrl(u"pasted"_qs), image);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(u"https://example.org/"_qs);
    cursor.insertText(u"see "_qs);
    cursor.insertText(u"site"_qs, link);
    cursor.insertText(u" "_qs, QTextCharFormat());
    cursor.insertImage(u"pasted"_qs);
    return document;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name fetches with QFETCH, once per row.
class TestRtfWriter : public QObject {
    Q_OBJECT

private slots:
    void writesRichEditStyle();
    void encodesText_data();
    void encodesText();
    void roundTripsCharacterFormats_data();
    void roundTripsCharacterFormats();
    void roundTripsParagraphFormats_data();
    void roundTripsParagraphFormats();
    void roundTripsLists_data();
    void roundTripsLists();
    void roundTripsNestedLists();
    void roundTripsTables();
    void roundTripsMergedCells();
    void writesWidthsPastIntAsItsEnd_data();
    void writesWidthsPastIntAsItsEnd();
    void roundTripsLinks();
    void writesTheUnderlineTheEditorShows_data();
    void writesTheUnderlineTheEditorShows();
    void closesRaisedTextBeforeItsMark_data();
    void closesRaisedTextBeforeItsMark();
    void keepsUnicode_data();
    void keepsUnicode();
    void isFixpointAfterOneRoundTrip_data();
    void isFixpointAfterOneRoundTrip();
    void keepsPictureBytes();
    void writesEditorImages();
};

// Pins the exact bytes of the header, font table and first paragraph for a one-character document
// whose default font is 10-point DejaVu Sans.
void TestRtfWriter::writesRichEditStyle() {
    QTextDocument document;
    document.setDefaultFont(QFont(u"DejaVu Sans"_qs, 10));
    QTextCursor(&document).insertText(u"x"_qs);
    const QByteArray rtf = saveRecordText(document);
    // Code page 1251 and one font entry, numbered 0 and named after the document's default font.
    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{"
                            "\\f0\\fnil\\fcharset204 DejaVu Sans;}}"),
             rtf.constData());
    QVERIFY(rtf.contains("{\\*\\generator Scrivora;}\\viewkind4\\uc1"));
    // The first text carries its font and size, the document's defaults too: another reader would
    // take its own (12 points) for them.
    QVERIFY2(rtf.endsWith("\\pard\\f0\\fs20 x\\par\n}"), rtf.constData());
    // char may be signed, so any byte from 0x80 up is negative and fails; every byte must lie in
    // 1..126, which forces all non-ASCII text into escapes.
    QVERIFY(std::all_of(rtf.cbegin(), rtf.cend(), [](char c) { return c > 0 && c < 0x7f; }));
    // Writing the same document twice must give identical bytes.
    QCOMPARE(saveRecordText(document), rtf);
}

void TestRtfWriter::encodesText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    // Letters the code page holds are written as one \'hh escape each, in lower-case hex.
    QTest::newRow("cyrillic") << u"Привет"_qs << QByteArray("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2");
    QTest::newRow("windows-1251 punctuation") << u"€—«»"_qs << QByteArray("\\'88\\'97\\'ab\\'bb");
    QTest::newRow("greek") << u"α"_qs << QByteArray("\\u945?");
    QTest::newRow("above 32767") << u"\uFF01"_qs << QByteArray("\\u-255?");
    // Outside the basic plane each UTF-16 unit is written on its own: U+1F600 is D83D DE00, that
    // is 55357 − 65536 = −10179 and 56832 − 65536 = −8704.
    QTest::newRow("surrogate pair") << u"😀"_qs << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("syntax characters") << u"{a}\\b"_qs << QByteArray("\\{a\\}\\\\b");
    // A control word that ends in a letter needs a space to end it; that space is syntax and is
    // not read as text.
    QTest::newRow("tab") << u"a\tb"_qs << QByteArray("a\\tab b");
    QTest::newRow("line break") << u"a\u2028b"_qs << QByteArray("a\\line b");
    QTest::newRow("no-break space and hyphens")
        << u"a\u00A0b\u00ADc\u2011d"_qs << QByteArray("a\\~b\\-c\\_d");
    // Two spaces: the first ends \tab, the second is the text's own space.
    QTest::newRow("space after a word") << u"\t x"_qs << QByteArray("\\tab  x");
}

void TestRtfWriter::encodesText() {
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    document.setDefaultFont(QFont(u"DejaVu Sans"_qs, 10));
    QTextCursor(&document).insertText(text);
    const QByteArray written = saveRecordText(document);
    QVERIFY2(written.contains("\\pard\\f0\\fs20 " + rtf + "\\par") ||
                 written.contains("\\pard\\f0\\fs20" + rtf + "\\par"),
             written.constData());
    // Whatever form the writer chose, reading it back must give the inserted text unchanged.
    QCOMPARE(loadedDocument(written)->toRawText(), text);
}

void TestRtfWriter::roundTripsCharacterFormats_data() {
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("bold") << int(QTextFormat::FontWeight) << QVariant(int(QFont::Bold));
    QTest::newRow("italic") << int(QTextFormat::FontItalic) << QVariant(true);
    QTest::newRow("strike") << int(QTextFormat::FontStrikeOut) << QVariant(true);
    QTest::newRow("underline") << int(QTextFormat::TextUnderlineStyle)
                               << QVariant(int(QTextCharFormat::SingleUnderline));
    QTest::newRow("dotted") << int(QTextFormat::TextUnderlineStyle)
                            << QVariant(int(QTextCharFormat::DotLine));
    QTest::newRow("dashed") << int(QTextFormat::TextUnderlineStyle)
                            << QVariant(int(QTextCharFormat::DashUnderline));
    QTest::newRow("wavy") << int(QTextFormat::TextUnderlineStyle)
                          << QVariant(int(QTextCharFormat::WaveUnderline));
    QTest::newRow("subscript") << int(QTextFormat::TextVerticalAlignment)
                               << QVariant(int(QTextCharFormat::AlignSubScript));
    QTest::newRow("superscript") << int(QTextFormat::TextVerticalAlignment)
                                 << QVariant(int(QTextCharFormat::AlignSuperScript));
    // 13.5 points must come back exactly; in half points it is a whole 27.
    QTest::newRow("size") << int(QTextFormat::FontPointSize) << QVariant(13.5);
    QTest::newRow("font") << int(QTextFormat::FontFamilies) << QVariant(QStringList{u"Liberation Serif"_qs});
    QTest::newRow("cyrillic font name")
        << int(QTextFormat::FontFamilies) << QVariant(QStringList{u"Шрифт"_qs});
    QTest::newRow("colour") << int(QTextFormat::ForegroundBrush)
                            << QVariant(QBrush(QColor(0x12, 0x34, 0x56)));
    QTest::newRow("background") << int(QTextFormat::BackgroundBrush) << QVariant(QBrush(QColor(Qt::yellow)));
    // Quotes and an ampersand in the target must come back unchanged.
    QTest::newRow("link") << int(QTextFormat::AnchorHref) << QVariant(u"http://x.org/?a=1&b=\"2\""_qs);
}

void TestRtfWriter::roundTripsCharacterFormats() {
    QFETCH(int, property);
    QFETCH(QVariant, value);
    QTextCharFormat format;
    format.setProperty(property, value);
    // The anchor flag is set beside the target so that the run is a link and not only a format
    // carrying a target.
    if (property == QTextFormat::AnchorHref) format.setAnchor(true);
    const auto document = roundTripped(*formattedDocument(format));
    QCOMPARE(document->toPlainText(), u"a word b"_qs);
    // The property read back must equal the value set, compared as QVariants.
    QCOMPARE(formatOf(*document, u"word"_qs).property(property), value);
    // What a run after it does not set goes back to the document's default.
    QVERIFY(formatOf(*document, u" b"_qs).property(property) != value);
}

void TestRtfWriter::roundTripsParagraphFormats_data() {
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("centre") << int(QTextFormat::BlockAlignment) << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("right") << int(QTextFormat::BlockAlignment) << QVariant(int(Qt::AlignRight));
    QTest::newRow("justify") << int(QTextFormat::BlockAlignment) << QVariant(int(Qt::AlignJustify));
    QTest::newRow("left margin") << int(QTextFormat::BlockLeftMargin) << QVariant(24.0);
    QTest::newRow("right margin") << int(QTextFormat::BlockRightMargin) << QVariant(12.0);
    // A negative first-line indent, a hanging first line.
    QTest::newRow("first line") << int(QTextFormat::TextIndent) << QVariant(-8.0);
    QTest::newRow("before") << int(QTextFormat::BlockTopMargin) << QVariant(6.0);
    QTest::newRow("after") << int(QTextFormat::BlockBottomMargin) << QVariant(10.0);
    // Two tab stops of different types; the comparison covers their positions and types in order.
    QTest::newRow("tab stops") << int(QTextFormat::TabPositions)
                               << QVariant::fromValue(QList<QVariant>{
                                      QVariant::fromValue(QTextOption::Tab(40, QTextOption::LeftTab)),
                                      QVariant::fromValue(QTextOption::Tab(100, QTextOption::RightTab))});
}

void TestRtfWriter::roundTripsParagraphFormats() {
    QFETCH(int, property);
    QFETCH(QVariant, value);
    QTextBlockFormat block;
    block.setProperty(property, value);
    const auto document = roundTripped(*formattedDocument({}, block));
    // Only the first block is checked, since formattedDocument puts all its text in one block.
    QCOMPARE(document->begin().blockFormat().property(property), value);
}

// Each row gives a list style, its start number, the text before and after the number, the \pntext
// expected for the third item, and the expected words of the list level; the rows pair decimal
// with \levelnfc0, upper roman 1, lower roman 2, upper letter 3, lower letter 4 and the bullet 23.
void TestRtfWriter::roundTripsLists_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QByteArray>("level");
    QTest::newRow("bullet")
        << int(QTextListFormat::ListDisc) << 1 << QString() << QString()
        << QByteArray("{\\pntext\\f1\\'b7\\tab}")
        << QByteArray(
               "\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext\\'01\\'95;}"
               "{\\levelnumbers;}");
    // The level text starts with its length: \'02 counts the placeholder \'00 and ".";
    // \levelnumbers \'01 says the number sits at position 1.
    QTest::newRow("decimal")
        << int(QTextListFormat::ListDecimal) << 1 << QString() << u"."_qs << QByteArray("{\\pntext 3.\\tab}")
        << QByteArray(
               "\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext\\'02\\'00.;}"
               "{\\levelnumbers\\'01;}");
    QTest::newRow("lower letter") << int(QTextListFormat::ListLowerAlpha) << 1 << QString() << u")"_qs
                                  << QByteArray("{\\pntext c)\\tab}")
                                  << QByteArray(
                                         "\\levelnfc4\\leveljc0\\levelstartat1\\levelfollow0{\\leveltext"
                                         "\\'02\\'00);}{\\levelnumbers\\'01;}");
    // Starting at 25 the items are Y, Z and AA, so the third reads "(AA)"; "(\'00)" is three long
    // with the number at position 2.
    QTest::newRow("upper letter") << int(QTextListFormat::ListUpperAlpha) << 25 << u"("_qs << u")"_qs
                                  << QByteArray("{\\pntext(AA)\\tab}")
                                  << QByteArray(
                                         "\\levelnfc3\\leveljc0\\levelstartat25\\levelfollow0{\\leveltext"
                                         "\\'03(\\'00);}{\\levelnumbers\\'02;}");
    // Starting at 4, the third item is 6, written "vi.".
    QTest::newRow("lower roman") << int(QTextListFormat::ListLowerRoman) << 4 << QString() << u"."_qs
                                 << QByteArray("{\\pntext vi.\\tab}")
                                 << QByteArray(
                                        "\\levelnfc2\\leveljc0\\levelstartat4\\levelfollow0{\\leveltext"
                                        "\\'02\\'00.;}{\\levelnumbers\\'01;}");
    QTest::newRow("upper roman, plain") << int(QTextListFormat::ListUpperRoman) << 1 << QString() << QString()
                                        << QByteArray("{\\pntext III\\tab}")
                                        << QByteArray(
                                               "\\levelnfc1\\leveljc0\\levelstartat1\\levelfollow0{"
                                               "\\leveltext\\'01\\'00;}{\\levelnumbers\\'01;}");
    // Starting at 2, the third item is 4, "IV", between "No" and "b"; the level text is four long
    // with the number at position 3.
    QTest::newRow("letters around") << int(QTextListFormat::ListUpperRoman) << 2 << u"No"_qs << u"b"_qs
                                    << QByteArray("{\\pntext NoIVb\\tab}")
                                    << QByteArray(
                                           "\\levelnfc1\\leveljc0\\levelstartat2\\levelfollow0{\\leveltext"
                                           "\\'04No\\'00b;}{\\levelnumbers\\'03;}");
    // Starting at 0, the third item is 2; the prefix and suffix carry non-ASCII characters that
    // are escaped in both \pntext and \leveltext, which is five long with the number at position
    // 3.
    QTest::newRow("start 0, long text") << int(QTextListFormat::ListDecimal) << 0 << u"№ "_qs << u" –"_qs
                                        << QByteArray("{\\pntext\\'b9 2 \\'96\\tab}")
                                        << QByteArray(
                                               "\\levelnfc0\\leveljc0\\levelstartat0\\levelfollow0{"
                                               "\\leveltext\\'05\\'b9 \\'00 \\'96;}{\\levelnumbers\\'03;}");
}

// Word processors read the list table, the rich-edit control the {\*\pn} group: each alone gives the list.
void TestRtfWriter::roundTripsLists() {
    QFETCH(int, style);
    QFETCH(int, start);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, number);
    QFETCH(QByteArray, level);
    // RtfListSpec holds the style, start, prefix and suffix; listFormat() builds the
    // QTextListFormat inserted below, and of() reads a spec back from a list's format for the
    // comparison in the loop.
    RtfListSpec listFormat;
    listFormat.style = QTextListFormat::Style(style);
    listFormat.start = start;
    listFormat.prefix = prefix;
    listFormat.suffix = suffix;
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"intro"_qs);
    cursor.insertList(listFormat.listFormat());
    // Each "\n" starts a new block, so the list gets three items; "intro" stays outside it.
    cursor.insertText(u"one\ntwo\nthree"_qs);
    // An empty block format ends the list, so "outro" must read back as plain text.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(u"outro"_qs);
    const QByteArray rtf = saveRecordText(document);
    QVERIFY2(rtf.contains(number), rtf.constData());
    // The list table holds one simple list with id 1 whose single level carries the row's words,
    // then a hanging indent of 360 twips at 720.
    QVERIFY2(rtf.contains("{\\*\\listtable\n{\\list\\listtemplateid1\\listsimple{\\listlevel" + level +
                          "\\fi-360\\li720}\\listid1}}"),
             rtf.constData());
    // The override table maps list id 1 to \ls1, the number the paragraphs refer to.
    QVERIFY(rtf.contains("{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"));
    QVERIFY(rtf.contains("}\\ls1\\ilvl0\\fi"));
    // Matches a {\*\pn ...} group, allowing one level of inner groups such as {\pntxta ...}, so
    // removing it leaves only the list table for the reader.
    static const QRegularExpression pnGroup(u"\\{\\\\\\*\\\\pn\\\\[^{}]*(\\{[^{}]*\\}[^{}]*)*\\}"_qs);
    // Removing the \ls1\ilvl0 words leaves paragraphs that only the {\*\pn} group makes into a
    // list.
    static const QRegularExpression listWords(u"\\\\ls1\\\\ilvl0"_qs);
    const QString text = QString::fromLatin1(rtf);
    const std::pair<const char*, QString> readers[] = {
        {"both", text},
        {"list table", QString(text).remove(pnGroup)},
        {"rich edit", QString(text).remove(listWords)},
    };
    // Both removals must have taken something out; otherwise the loop would test the full text
    // three times over.
    QVERIFY(readers[1].second.size() < text.size() && readers[2].second.size() < text.size());
    // Each form alone must give one list of exactly the three items, not "outro", with the same
    // spec as built.
    for (const auto& [reader, variant] : readers) {
        const auto read = loadedDocument(variant.toLatin1());
        QTextList* list = blockOf(*read, u"one"_qs).textList();
        QVERIFY2(list, reader);
        QCOMPARE(list->count(), 3);
        QCOMPARE(blockOf(*read, u"three"_qs).textList(), list);
        QVERIFY(!blockOf(*read, u"outro"_qs).textList());
        QCOMPARE(RtfListSpec::of(list->format()), RtfListSpec::of(listFormat.listFormat()));
        // Whichever form was read, writing it again must give the original bytes, both forms
        // included.
        QCOMPARE(saveRecordText(*read), rtf);
    }
}

void TestRtfWriter::roundTripsNestedLists() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextListFormat outer;
    outer.setStyle(QTextListFormat::ListDecimal);
    QTextListFormat inner;
    inner.setStyle(QTextListFormat::ListLowerAlpha);
    inner.setIndent(2);
    // The outer list is kept so that, after the nested items, "2" can be put back into it.
    QTextList* first = cursor.insertList(outer);
    cursor.insertText(u"1"_qs);
    cursor.insertList(inner);
    cursor.insertText(u"1a"_qs);
    cursor.insertBlock();
    cursor.insertText(u"1b"_qs);
    cursor.insertBlock();
    // The block after "1b" would otherwise stay in the inner list; adding it to the outer list
    // makes "2" its second item.
    first->add(cursor.block());
    cursor.insertText(u"2"_qs);
    const auto read = roundTripped(document);
    QTextList* top = blockOf(*read, u"1"_qs).textList();
    QCOMPARE(blockOf(*read, u"2"_qs).textList(), top);
    // The nested items do not count in the outer numbering: "1" is item 1, so "2" reads "2.".
    QCOMPARE(top->itemText(blockOf(*read, u"2"_qs)), u"2."_qs);
    QTextList* nested = blockOf(*read, u"1b"_qs).textList();
    QCOMPARE(nested->format().indent(), 2);
    // "1b" is the second item of the lower-letter list, so it reads "b.".
    QCOMPARE(nested->itemText(blockOf(*read, u"1b"_qs)), u"b."_qs);
}

void TestRtfWriter::roundTripsTables() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTableFormat format;
    format.setBorder(2);
    format.setCellPadding(5);
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                      QTextLength(QTextLength::FixedLength, 60),
                                      QTextLength(QTextLength::FixedLength, 40)});
    QTextTable* table = cursor.insertTable(3, 3, format);
    // Cell i holds its own index at row i / 3, column i % 3; for i = 5 that is row 1, column 2.
    for (int i = 0; i < 9; ++i)
        table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(QString::number(i));
    QTextTableCellFormat shaded;
    shaded.setBackground(QColor(200, 220, 240));
    shaded.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    // The shaded, middle-aligned cell is the one holding "5".
    table->cellAt(1, 2).setFormat(shaded);
    const auto read = roundTripped(document);
    QTextTable* copy = firstTable(*read);
    QVERIFY(copy);
    QCOMPARE(QSize(copy->columns(), copy->rows()), QSize(3, 3));
    for (int i = 0; i < 9; ++i) {
        const QTextTableCell cell = copy->cellAt(i / 3, i % 3);
        QCOMPARE(cell.firstCursorPosition().block().text(), QString::number(i));
    }
    // The three fixed widths must come back exactly, not rounded by the conversion to twips and
    // back.
    QCOMPARE(copy->format().columnWidthConstraints(), format.columnWidthConstraints());
    QCOMPARE(copy->format().border(), 2.0);
    QCOMPARE(copy->format().cellPadding(), 5.0);
    const QTextTableCellFormat cell = copy->cellAt(1, 2).format().toTableCellFormat();
    QCOMPARE(cell.background().color(), QColor(200, 220, 240));
    QCOMPARE(cell.verticalAlignment(), QTextCharFormat::AlignMiddle);
}

// A cell as wide as the largest \cellx plus the row's gap is more twips than an int holds.
void TestRtfWriter::writesWidthsPastIntAsItsEnd_data() {
    // Each row gives the column widths and the \cellx right edges expected for them, in the order
    // written.
    QTest::addColumn<QList<QTextLength>>("widths");
    QTest::addColumn<QList<qint64>>("edges");
    // Edges past the largest int are expected to be written as that int.
    constexpr qint64 end = std::numeric_limits<int>::max();
    const QTextLength ordinary(QTextLength::FixedLength, 100);
    const QTextLength huge(QTextLength::FixedLength, 1e9), wide(QTextLength::PercentageLength, 1e9);
    // 100 each at 15 twips a unit gives edges at 1500 and 3000.
    QTest::newRow("ordinary") << QList{ordinary, ordinary} << QList<qint64>{1500, 3000};
    // 1e9 × 15 twips is far past 2147483647, so the first edge is written as that end and the
    // second, which adds to it, stays there.
    QTest::newRow("fixed past int") << QList{huge, ordinary} << QList<qint64>{end, end};
    // The first column is ordinary, 1500; the huge percentage puts the second edge past int,
    // written as its end.
    QTest::newRow("percentage past int") << QList{ordinary, wide} << QList<qint64>{1500, end};
}

void TestRtfWriter::writesWidthsPastIntAsItsEnd() {
    QFETCH(QList<QTextLength>, widths);
    QFETCH(QList<qint64>, edges);
    QTextDocument document;
    QTextTableFormat format;
    // Zero padding, so the edges come from the widths alone.
    format.setCellPadding(0);
    format.setColumnWidthConstraints(widths);
    QTextCursor(&document).insertTable(1, 2, format);
    const QString written = QString::fromLatin1(saveRecordText(document));
    QList<qint64> found;
    // Collects every \cellx value in order, with its sign, as 64-bit numbers so that a value past
    // int would show as it is.
    for (const QRegularExpressionMatch& match :
         QRegularExpression(u"\\\\cellx(-?\\d+)"_qs).globalMatch(written))
        found.append(match.captured(1).toLongLong());
    QCOMPARE(found, edges);
}

void TestRtfWriter::roundTripsMergedCells() {
    QTextDocument document;
    QTextTable* table = QTextCursor(&document).insertTable(3, 3);
    for (int i = 0; i < 9; ++i)
        table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(QString::number(i));
    // Merges the top-left 2×2 block holding 0, 1, 3 and 4, then the last two cells of the bottom
    // row.
    table->mergeCells(0, 0, 2, 2);
    table->mergeCells(2, 1, 1, 2);
    const QByteArray rtf = saveRecordText(document);
    const auto read = loadedDocument(rtf);
    QTextTable* copy = firstTable(*read);
    QVERIFY(copy);
    // Any cell inside the merged block reports the block's origin (0, 0) and its 2×2 span.
    const QTextTableCell block = copy->cellAt(1, 1);
    QCOMPARE(QList<int>({block.row(), block.column(), block.rowSpan(), block.columnSpan()}),
             QList<int>({0, 0, 2, 2}));
    // Column 2 of the bottom row is covered by the merged cell that starts at column 1.
    QCOMPARE(copy->cellAt(2, 2).column(), 1);
    QCOMPARE(copy->cellAt(2, 1).columnSpan(), 2);
    // The cell left unmerged at row 1, column 2 still holds 5.
    QCOMPARE(copy->cellAt(1, 2).firstCursorPosition().block().text(), u"5"_qs);
    // Whatever text the merge left in the first cell must be read back as it stood in the source.
    QCOMPARE(copy->cellAt(0, 0).firstCursorPosition().block().text(),
             table->cellAt(0, 0).firstCursorPosition().block().text());
    // Writing the read table again must give the same bytes, spans included.
    QCOMPARE(saveRecordText(*read), rtf);
}

void TestRtfWriter::roundTripsLinks() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat first;
    first.setAnchor(true);
    first.setAnchorHref(u"https://ru.wikipedia.org/wiki/Заметка"_qs);
    first.setFontUnderline(true);
    QTextCharFormat second = first;
    // A second target next to the first, with backslashes and a space in it; the two runs must
    // stay two links.
    second.setAnchorHref(u"file:///C:\\notes\\a b.txt"_qs);
    cursor.insertText(u"раз"_qs, first);
    cursor.insertText(u"два"_qs, second);
    // The empty format ends the link, so " три" must read back with neither anchor nor underline.
    cursor.insertText(u" три"_qs, QTextCharFormat());
    const auto read = roundTripped(document);
    QCOMPARE(read->toPlainText(), u"раздва три"_qs);
    QCOMPARE(formatOf(*read, u"раз"_qs).anchorHref(), first.anchorHref());
    QCOMPARE(formatOf(*read, u"два"_qs).anchorHref(), second.anchorHref());
    QVERIFY(formatOf(*read, u"два"_qs).fontUnderline());
    QVERIFY(!formatOf(*read, u" три"_qs).isAnchor());
    QVERIFY(!formatOf(*read, u" три"_qs).fontUnderline());
}

// The underline flag is always set; the second column says whether the editor shows an underline
// once the optional style is added.
void TestRtfWriter::writesTheUnderlineTheEditorShows_data() {
    QTest::addColumn<QVariant>("style");
    QTest::addColumn<bool>("underlined");
    QTest::newRow("old flag alone") << QVariant() << true;
    QTest::newRow("old flag, no underline style") << QVariant(int(QTextCharFormat::NoUnderline)) << false;
    QTest::newRow("old flag, dotted style") << QVariant(int(QTextCharFormat::DotLine)) << true;
}

// A format may carry Qt's old underline flag beside an underline style; the editor draws the style.
void TestRtfWriter::writesTheUnderlineTheEditorShows() {
    QFETCH(QVariant, style);
    QFETCH(bool, underlined);
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontUnderline, true);
    if (style.isValid()) format.setProperty(QTextFormat::TextUnderlineStyle, style);
    // Checks each row's expectation against Qt's own accessors before writing, so the rows stay
    // true to how Qt reads the format.
    QCOMPARE(format.fontUnderline() || format.underlineStyle() != QTextCharFormat::NoUnderline, underlined);
    const auto read = roundTripped(*formattedDocument(format));
    const QTextCharFormat word = formatOf(*read, u"word"_qs);
    // After reading back, the word must carry an underline style exactly when the source showed
    // one; a NoUnderline style wins over the flag.
    QCOMPARE(word.underlineStyle() != QTextCharFormat::NoUnderline, underlined);
}

void TestRtfWriter::closesRaisedTextBeforeItsMark_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("inCell");
    QTest::newRow("superscript, paragraph") << int(QTextCharFormat::AlignSuperScript) << false;
    QTest::newRow("subscript, cell") << int(QTextCharFormat::AlignSubScript) << true;
}

// Raised or lowered text at a paragraph's end is closed before the mark, as the rich-edit control
// writes it (LibreOffice loses a \super left open across \par), and reads back as it was.
void TestRtfWriter::closesRaisedTextBeforeItsMark() {
    QFETCH(int, position);
    QFETCH(bool, inCell);
    QTextDocument document;
    QTextCursor cursor(&document);
    // In the cell case the text goes into the only cell, so the mark that ends it is \cell and not
    // \par.
    if (inCell) cursor = cursor.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
    QTextCharFormat raised;
    raised.setVerticalAlignment(QTextCharFormat::VerticalAlignment(position));
    cursor.insertText(u"x"_qs);
    cursor.insertText(u"2"_qs, raised);
    const QByteArray rtf = saveRecordText(document);
    const QByteArray word = position == QTextCharFormat::AlignSuperScript ? "\\super" : "\\sub";
    // The raised or lowered "2" must be followed by \nosupersub before the mark.
    QVERIFY2(rtf.contains(word + " 2\\nosupersub\\" + (inCell ? "cell" : "par")), rtf.constData());
    // Reading back must still raise or lower the "2" as the source did.
    QCOMPARE(formatOf(*loadedDocument(rtf), u"2"_qs).verticalAlignment(), raised.verticalAlignment());
}

void TestRtfWriter::keepsUnicode_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("cyrillic") << u"Съешь же ещё этих мягких французских булок. Ёё Ґґ Її"_qs;
    QTest::newRow("greek") << u"Ξεσκεπάζω την ψυχοφθόρα βδελυγμία"_qs;
    QTest::newRow("cjk") << u"漢字かなカナ한국어"_qs;
    QTest::newRow("emoji") << u"👍🏽 👨‍👩‍👧 🇺🇦"_qs;
    // Combining marks, one of them before "x" with no base of its own, must keep their order.
    QTest::newRow("combining marks") << u"e\u0301 a\u0308 ̀x\u0336"_qs;
    QTest::newRow("right to left") << u"שלום عربى"_qs;
    QTest::newRow("symbols") << u"∑ ≠ ∞ ™ © § ¶ ‰"_qs;
}

void TestRtfWriter::keepsUnicode() {
    QFETCH(QString, text);
    QTextDocument document;
    QTextCursor(&document).insertText(text);
    const QByteArray rtf = saveRecordText(document);
    // Both the reader's document and plainText of the same bytes must give the text unchanged.
    QCOMPARE(roundTripped(document)->toRawText(), text);
    QCOMPARE(plainText(rtf), text);
}

void TestRtfWriter::isFixpointAfterOneRoundTrip_data() {
    QTest::addColumn<QByteArray>("source");
    // Each row is an input whose first written form must be stable under further reading and
    // writing.
    QTest::newRow("rich edit") << rtfFixture(u"richedit.rtf"_qs);
    QTest::newRow("libreoffice") << rtfFixture(u"libreoffice_mixed.rtf"_qs);
    QTest::newRow("editor") << saveRecordText(*editorDocument());
    // Plain text, not RTF, with Windows line ends and an empty line.
    QTest::newRow("plain text") << QByteArray("one\r\ntwo\r\n\r\n");
    QTest::newRow("table first") << QByteArray("{\\rtf1\\trowd\\cellx1000\\pard\\intbl a\\cell\\row}");
    // Unclosed groups and a picture cut off in its hex.
    QTest::newRow("broken") << QByteArray("{\\rtf1{\\b x\\par{\\pict\\pngblip 0102");
    // List texts a level text cannot say as they are: control characters, more than 255 characters.
    QTest::newRow("odd list texts") << QByteArray(
        "{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxtb\\'01\\tab}{\\pntxta " + QByteArray(300, 'x') +
        "}}a\\par\\pard{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta\\u-10179?}}b\\par}");
    QTest::newRow("list texts with symbols") << QByteArray(
        "{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pnlcrm{\\pntxtb\\~\\-\\_}{\\pntxta\\line\\u-4?\\u8233?\\tab.}}"
        "a\\par}");
    // Font names with a control byte before one name and \line and \tab inside another.
    QTest::newRow("font names to tidy") << QByteArray(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 \x1d Courier New;}{\\f2 A\\line B\\tab ;}}\\f1 a\\f2 b\\par}");
    // Two levels are defined, yet one paragraph asks for level 8 and another names \ls9, which has
    // no override.
    QTest::newRow("word list table") << QByteArray(
        "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc4{\\leveltext\\'03(\\'00);}}"
        "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid5}}{\\*\\listoverridetable"
        "{\\listoverride\\listid5\\ls2}}\\pard\\ls2\\ilvl8 deep\\par\\pard\\ls2 top\\par"
        "\\pard\\ls9 missing\\par}");
    // An empty cell after superscript text; the cell's mark must keep its format through two
    // writes.
    QTest::newRow("raised mark of an empty cell")
        << QByteArray("{\\rtf1 x\\super 2\\par\\pard\\intbl\\cell\\row}");
    // Two names that differ only by a control byte at the start of one.
    QTest::newRow("font names apart by a control character") << QByteArray(
        "{\\rtf1{\\fonttbl{\\f0 Arian;}{\\f1 \x1e"
        "Arian;}}\\f0 a\\f1 b}");
    // Two link targets that differ only by a control byte.
    QTest::newRow("links apart by control characters") << QByteArray(
        "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"a\x01"
        "b\"}{\\fldrslt x}}"
        "{\\field{\\*\\fldinst HYPERLINK \"ab\"}{\\fldrslt y}}}");
    // A 1×1 picture scaled in height by 1 percent.
    QTest::newRow("picture scaled below a twip")
        << QByteArray("{\\rtf1{\\pict\\pngblip\\picw1\\pich1\\picscaley1 00}}");
}

void TestRtfWriter::isFixpointAfterOneRoundTrip() {
    QFETCH(QByteArray, source);
    // The first write may change the source's bytes; the second, from reading that output, must
    // not.
    const QByteArray once = saveRecordText(*loadedDocument(source));
    const QByteArray twice = saveRecordText(*loadedDocument(once));
    QCOMPARE(twice, once);
    // Writing straight from the source again must give the same bytes as the first time.
    QCOMPARE(saveRecordText(*loadedDocument(source)), once);
}

void TestRtfWriter::keepsPictureBytes() {
    const auto document = loadedDocument(rtfFixture(u"richedit.rtf"_qs));
    QTextCursor cursor(document.get());
    // The fixture must hold a picture; find returns it selected.
    QVERIFY(document->find(QString(QChar::ObjectReplacementCharacter), 0).hasSelection());
    cursor = document->find(QString(QChar::ObjectReplacementCharacter), 0);
    QTextImageFormat image = cursor.charFormat().toImageFormat();
    // Resizing the first picture to 8 by 4 changes only its goal size: 8 × 15 = 120 and 4 × 15 =
    // 60 twips, while \picw106 and \pich53 stay as read.
    image.setWidth(8);
    image.setHeight(4);
    cursor.setCharFormat(image);
    const QByteArray rtf = saveRecordText(*document);
    QVERIFY2(rtf.contains("{\\pict\\wmetafile8\\picw106\\pich53\\picwgoal120\\pichgoal60\nd7cdc69a0000"),
             rtf.constData());
    // The picture left alone keeps its size: 5 × 15 = 75 and 3 × 15 = 45 twips.
    QVERIFY(rtf.contains("{\\pict\\pngblip\\picw5\\pich3\\picwgoal75\\pichgoal45\n89504e47"));
    const QByteArray original = rtfFixture(u"richedit.rtf"_qs);
    const qsizetype start = original.indexOf("d7cdc69a");
    // Cuts the hex run that starts at that marker, up to its closing brace, and drops the CRLFs
    // between its lines.
    const QByteArray hex = original.mid(start, original.indexOf('}', start) - start).replace("\r\n", "");
    // With line breaks removed from the output too, the same hex must appear: the bytes are kept
    // as read.
    QVERIFY(QByteArray(rtf).replace("\n", "").contains(hex));
}

void TestRtfWriter::writesEditorImages() {
    const auto document = editorDocument();
    const QByteArray rtf = saveRecordText(*document);
    // A 3×2 pixel image is written as a PNG with goal sizes of 45 and 30 twips.
    QVERIFY(rtf.contains("{\\pict\\pngblip\\picw3\\pich2\\picwgoal45\\pichgoal30\n89504e47"));
    const auto read = loadedDocument(rtf);
    const QTextCursor found = read->find(QString(QChar::ObjectReplacementCharacter), 0);
    const QTextImageFormat format = found.charFormat().toImageFormat();
    // Reading back gives the displayed size 3 by 2 again.
    QCOMPARE(QSizeF(format.width(), format.height()), QSizeF(3, 2));
    const QImage image = read->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    QCOMPARE(image.size(), QSize(3, 2));
    // Pixel (2, 1) is the bottom-right one; its green fill must survive writing and reading.
    QCOMPARE(image.pixelColor(2, 1), QColor(Qt::green));
}

// Builds the test program's main, which runs every slot of TestRtfWriter.
QTEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
