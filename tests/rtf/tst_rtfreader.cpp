// Reading record RTF into the editor's document: text, formats, lists, tables, links and pictures.
#include "codepage/CodePage.h"
#include "editor/rtf/RecordRtf.h"
#include "editor/rtf/RtfListSpec.h"
#include "editor/rtf/RtfPictureStore.h"
#include "rtf/RtfFragments.h"
#include "rtf/RtfPlainText.h"
#include "rtf/rtf_fixture.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

using namespace scrivora::rtf;
using namespace scrivora::rtf::testing;

namespace {

// Walks blocks in document order and returns the table around the first block that lies in one.
// Returns nullptr when there is no table, which callers check with QVERIFY before use.
QTextTable* firstTable(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextTable* table = QTextCursor(block).currentTable()) return table;
    }
    return nullptr;
}

// Selects from the cell's first cursor position to its last. selectedText joins a cell's
// paragraphs with U+2029, as the "paragraphs in a cell" row expects. For a position covered by a
// span, cellAt gives the spanning cell, so the text is that cell's.
QString cellText(QTextTable* table, int row, int column) {
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Collects every image-format fragment in block order, blocks inside tables included, so callers
// can index pictures in the order the record holds them.
QList<QTextImageFormat> images(const QTextDocument& document) {
    QList<QTextImageFormat> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                found.append(it.fragment().charFormat().toImageFormat());
        }
    }
    return found;
}

QImage imageOf(const QTextDocument& document, const QTextImageFormat& format) {
    // Looks the image up as the document's image resource under the format's name. A name with no
    // QImage resource gives a null image.
    return document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// A 2x1 DIB, 24 bits: left pixel red, right pixel blue.
QByteArray smallDib() {
    // A 40-byte BITMAPINFOHEADER: its own size, width 2, height 1, one plane and 24 bits per
    // pixel, with every other field zero.
    QByteArray dib(40, '\0');
    qToLittleEndian<quint32>(40, dib.data());
    qToLittleEndian<qint32>(2, dib.data() + 4);
    qToLittleEndian<qint32>(1, dib.data() + 8);
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(24, dib.data() + 14);
    // One row of 2 × 3 = 6 pixel bytes, padded to 8 because DIB rows are a multiple of four bytes.
    dib.append(QByteArray::fromHex("0000ffff00000000"));
    return dib;
}

// An enhanced metafile: a header record, EMR_STRETCHDIBITS carrying `dib`, and EMR_EOF.
QByteArray emfWith(const QByteArray& dib) {
    // Every EMF record starts with its type and its total size as little-endian 32-bit words. The
    // header here sets only these two, followed by zeros, 88 bytes in all.
    QByteArray header(88, '\0');
    qToLittleEndian<quint32>(1, header.data());
    qToLittleEndian<quint32>(88, header.data() + 4);
    QByteArray stretch(80, '\0');
    // The record size is 80 plus the DIB, so the reader finds the end record right after the
    // pixels.
    qToLittleEndian<quint32>(81, stretch.data());
    qToLittleEndian<quint32>(80 + dib.size(), stretch.data() + 4);
    // The bitmap header sits at offset 80 with 40 bytes, and the pixels start at 80 + 40 = 120
    // with the rest of the DIB.
    qToLittleEndian<quint32>(80, stretch.data() + 48);
    qToLittleEndian<quint32>(40, stretch.data() + 52);
    qToLittleEndian<quint32>(120, stretch.data() + 56);
    qToLittleEndian<quint32>(dib.size() - 40, stretch.data() + 60);
    stretch.append(dib);
    // A 20-byte end record closes the metafile.
    QByteArray end(20, '\0');
    qToLittleEndian<quint32>(14, end.data());
    qToLittleEndian<quint32>(20, end.data() + 4);
    return header + stretch + end;
}

QByteArray pictureRtf(const QByteArray& words, const QByteArray& data) {
    // The space ends the last control word, so the hex data is read as picture data rather than as
    // part of a parameter.
    return "{\\rtf1 {\\pict" + words + " " + data.toHex() + "}}";
}

// A PNG's header alone can claim any size: these few bytes ask for 40 GB of pixels.
QByteArray pngClaiming(quint32 width, quint32 height) {
    // The 13 IHDR data bytes: big-endian width and height, then bit depth and colour type.
    // Compression, filter and interlace stay zero.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA
    const QByteArray chunk = "IHDR" + header;
    QByteArray crc(4, '\0');
    // PNG's CRC covers the chunk type and data but not the length, so it is computed with zlib's
    // crc32 over "IHDR" plus the header.
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()))),
                 crc.data());
    // The prefix is the PNG signature and the chunk length 13 as a big-endian word. No image data
    // follows, only the header's claim. Worked out for 100000 × 100000 RGBA: 10^10 pixels × 4
    // bytes = 4 × 10^10 bytes.
    return QByteArray::fromHex("89504e470d0a1a0a0000000d") + chunk + crc;
}

}  // namespace

class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void readsCodePagesOfOtherWriters_data();
    void readsCodePagesOfOtherWriters();
    void readsStructureOfOtherWriters_data();
    void readsStructureOfOtherWriters();
    void readsRichEditRecord();
    void readsRichEditLists();
    void listNumberTakesItsParagraphFormat();
    void readsRichEditTable();
    void readsRichEditPictures();
    void readsLibreOfficeExport();
    void readsCharacterFormats_data();
    void readsCharacterFormats();
    void readsParagraphFormats_data();
    void readsParagraphFormats();
    void readsNumberingKinds_data();
    void readsNumberingKinds();
    void readsTableFragments_data();
    void readsTableFragments();
    void readsMergedCells();
    void insertsAtCursor();
    void linkTargetsComeBackAsWritten_data();
    void linkTargetsComeBackAsWritten();
    void decodesPictureKinds_data();
    void decodesPictureKinds();
    void keepsUndecodablePictures_data();
    void keepsUndecodablePictures();
    void countsParagraphMarks_data();
    void countsParagraphMarks();
    void readsPlainRecords();
};

void TestRtfReader::readsRichEditRecord() {
    const auto document = loadedDocument(rtfFixture(u"richedit.rtf"_qs));
    const QStringList texts = blockTexts(*document);
    QCOMPARE(texts.first(), u"Привет, мир! курсив подчёркнутый красный фон"_qs);
    QCOMPARE(texts.at(1), u"αβγ € 😀 x2 code"_qs);
    // Text marked hidden in the fixture does not reach the document at all.
    QVERIFY(!document->toPlainText().contains(u"hidden"_qs));
    QCOMPARE(formatOf(*document, u"Привет"_qs).fontFamilies().toStringList(), QStringList{u"Arial"_qs});
    QCOMPARE(formatOf(*document, u"Привет"_qs).fontPointSize(), 11.0);
    QCOMPARE(formatOf(*document, u"мир"_qs).fontWeight(), int(QFont::Bold));
    QVERIFY(formatOf(*document, u"курсив"_qs).fontItalic());
    QVERIFY(formatOf(*document, u"подчёркнутый"_qs).fontUnderline());
    QCOMPARE(formatOf(*document, u"красный"_qs).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formatOf(*document, u"фон"_qs).background().color(), QColor(255, 255, 0));
    // A run with no colour has no foreground brush at all, rather than an explicit black, so it
    // keeps the editor's default.
    QVERIFY(!formatOf(*document, u"!"_qs).hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(formatOf(*document, u"2"_qs).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(formatOf(*document, u"code"_qs).fontFamilies().toStringList(), QStringList{u"Courier New"_qs});
    const QTextCharFormat link = formatOf(*document, u"ссылка"_qs);
    QVERIFY(link.isAnchor());
    QCOMPARE(link.anchorHref(), u"https://example.com/wiki"_qs);
    // Only the horizontal bits are compared, so a vertical flag in the alignment does not fail the
    // check.
    QCOMPARE(blockOf(*document, u"ссылка"_qs).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    const QTextBlockFormat paragraph = blockOf(*document, texts.first()).blockFormat();
    // Twips become document units at 15 twips each: 200 twips of space after the paragraph gives
    // 200 / 15 ≈ 13.33.
    QCOMPARE(paragraph.bottomMargin(), 200 / 15.0);
    QCOMPARE(paragraph.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    // Line spacing arrives as a proportional 115 percent, not as a fixed height.
    QCOMPARE(paragraph.lineHeight(), 115.0);
}

void TestRtfReader::readsRichEditLists() {
    const auto document = loadedDocument(rtfFixture(u"richedit.rtf"_qs));
    QTextList* bullets = blockOf(*document, u"первый"_qs).textList();
    QVERIFY(bullets);
    QCOMPARE(bullets->format().style(), QTextListFormat::ListDisc);
    // Items of one list share one QTextList object, and the numbered list below is a separate
    // object.
    QCOMPARE(blockOf(*document, u"второй"_qs).textList(), bullets);
    QTextList* numbers = blockOf(*document, u"one"_qs).textList();
    QVERIFY(numbers && numbers != bullets);
    QCOMPARE(numbers->format().style(), QTextListFormat::ListDecimal);
    QCOMPARE(numbers->format().numberSuffix(), u")"_qs);
    QCOMPARE(numbers->count(), 2);
    // The item text is built from the list's suffix: the second item reads "2)".
    QCOMPARE(numbers->itemText(blockOf(*document, u"two"_qs)), u"2)"_qs);
    // Table cells after the lists are not pulled into either list.
    QVERIFY(!blockOf(*document, u"ячейка 1"_qs).textList());
}

// A list's number is drawn in its paragraph's format, not in that of a heading before it.
void TestRtfReader::listNumberTakesItsParagraphFormat() {
    // The heading ends with \b0\fs20 before its \par, so the list paragraphs start with normal
    // weight at 10 points. \fs counts half-points, so 20 / 2 = 10.
    const auto document = loadedDocument(
        "{\\rtf1\\ansi\\pard\\b\\fs28 Heading\\b0\\fs20\\par\n"
        "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnstart1\\pndec{\\pntxta.}}\\fi-360\\li720 first\\par\n"
        "{\\pntext 2.\\tab}second\\par}");
    for (const QString& item : {u"first"_qs, u"second"_qs}) {
        // The block's own char format is what the number is drawn with, so it must not carry the
        // heading's bold or size.
        const QTextCharFormat number = blockOf(*document, item).charFormat();
        QCOMPARE(number.fontWeight(), int(QFont::Normal));
        QCOMPARE(number.fontPointSize(), 10.0);
    }
}

void TestRtfReader::readsRichEditTable() {
    const auto document = loadedDocument(rtfFixture(u"richedit.rtf"_qs));
    QTextTable* table = firstTable(*document);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(cellText(table, 0, 0), u"ячейка 1"_qs);
    QCOMPARE(cellText(table, 1, 2), u"6"_qs);
    const QTextTableFormat format = table->format();
    QVERIFY(format.border() >= 1);
    // \trgaph-style cell padding in twips becomes units: 108 / 15 = 7.2.
    QCOMPARE(format.cellPadding(), 108 / 15.0);
    const QList<QTextLength> widths = format.columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    // Column widths are fixed lengths in twips ÷ 15, for example 2108 / 15 ≈ 140.53 for the first
    // column.
    QCOMPARE(widths[0], QTextLength(QTextLength::FixedLength, 2108 / 15.0));
    QCOMPARE(widths[2], QTextLength(QTextLength::FixedLength, 2000 / 15.0));
}

void TestRtfReader::readsRichEditPictures() {
    const auto document = loadedDocument(rtfFixture(u"richedit.rtf"_qs));
    const QList<QTextImageFormat> found = images(*document);
    // Two pictures in document order: the metafile first, then the PNG.
    QCOMPARE(found.size(), 2);
    // The metafile wraps a 4x2 bitmap, top row red, shown at its goal size of 60x30 twips.
    const QImage metafile = imageOf(*document, found[0]);
    QCOMPARE(metafile.size(), QSize(4, 2));
    QCOMPARE(metafile.pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(metafile.pixelColor(3, 1), QColor(0, 0, 255));
    // The shown size equals the pixel size here: a goal of 60 × 30 twips ÷ 15 = 4 × 2.
    QCOMPARE(QSizeF(found[0].width(), found[0].height()), QSizeF(4, 2));
    const QImage png = imageOf(*document, found[1]);
    QCOMPARE(png.size(), QSize(5, 3));
    QCOMPARE(png.pixelColor(2, 1), QColor(0, 160, 0));
    QCOMPARE(QSizeF(found[1].width(), found[1].height()), QSizeF(5, 3));
    // Next to the decoded image, the store keeps the record's own picture: kind, parameter and
    // bytes, looked up by the image format's name.
    const RtfPicture* stored = RtfPictureStore::find(*document)->picture(found[0].name());
    QVERIFY(stored);
    QCOMPARE(stored->kind, RtfPicture::Kind::WindowsMetafile);
    // 8 is the N of \wmetafile8, kept so the picture can be written back with the same control
    // word.
    QCOMPARE(stored->kindParameter, 8);
    // The stored bytes are the metafile as the record carries it, checked by its first four bytes.
    QVERIFY(stored->data.startsWith(QByteArray::fromHex("d7cdc69a")));
}

// Written by LibreOffice from libreoffice_mixed.html:
// soffice --headless --infilter="HTML (StarWriter)" --convert-to rtf libreoffice_mixed.html
void TestRtfReader::readsLibreOfficeExport() {
    const auto document = loadedDocument(rtfFixture(u"libreoffice_mixed.rtf"_qs));
    const QTextCharFormat heading = formatOf(*document, u"Заголовок первый"_qs);
    QCOMPARE(heading.fontWeight(), int(QFont::Bold));
    // The heading's size arrives as 24 points.
    QCOMPARE(heading.fontPointSize(), 24.0);
    QCOMPARE(formatOf(*document, u"курсивом"_qs).fontItalic(), true);
    const auto listOf = [&](const QString& text) { return blockOf(*document, text).textList(); };
    QCOMPARE(listOf(u"Bullet one"_qs)->format().style(), QTextListFormat::ListDisc);
    QCOMPARE(listOf(u"Bullet two"_qs), listOf(u"Bullet one"_qs));
    // A nested bullet is a separate list at indent 2.
    QCOMPARE(listOf(u"Nested bullet"_qs)->format().indent(), 2);
    QTextList* numbers = listOf(u"First"_qs);
    QCOMPARE(numbers->format().style(), QTextListFormat::ListDecimal);
    QCOMPARE(listOf(u"Third"_qs), numbers);
    // "Third" is item 3 of the same list as "First", although lettered sub-items sit between them,
    // so numbering resumes rather than restarts.
    QCOMPARE(numbers->itemText(blockOf(*document, u"Third"_qs)), u"3."_qs);
    QCOMPARE(listOf(u"Sub b"_qs)->format().style(), QTextListFormat::ListLowerAlpha);
    QCOMPARE(listOf(u"Sub b"_qs)->format().indent(), 2);
    QCOMPARE(listOf(u"Roman two"_qs)->format().style(), QTextListFormat::ListUpperRoman);
    // The "Table" heading belongs to no list, so the list before it has ended.
    QVERIFY(!listOf(u"Table"_qs));
    QTextTable* table = firstTable(*document);
    QVERIFY(table);
    QCOMPARE(QSize(table->columns(), table->rows()), QSize(3, 2));
    QCOMPARE(cellText(table, 1, 1), u"B2"_qs);
    QCOMPARE(formatOf(*document, u"Example site"_qs).anchorHref(), u"https://example.org/page?x=1"_qs);
    const QList<QTextImageFormat> found = images(*document);
    QCOMPARE(found.size(), 1);
    QCOMPARE(imageOf(*document, found[0]).pixelColor(0, 0), QColor(255, 0, 0));
    // The picture shows at 40 × 20.
    QCOMPARE(QSizeF(found[0].width(), found[0].height()), QSizeF(40, 20));
}

void TestRtfReader::readsCharacterFormats_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value");
    // Property ids are stored as ints so one data column can hold any of them.
    const int weight = QTextFormat::FontWeight, underline = QTextFormat::TextUnderlineStyle;
    const int align = QTextFormat::TextVerticalAlignment;
    QTest::newRow("bold") << QByteArray("\\b x") << weight << QVariant(int(QFont::Bold));
    // QVariant() means the property is absent: \b0 removes bold instead of setting a normal
    // weight.
    QTest::newRow("bold off") << QByteArray("\\b\\b0 x") << weight << QVariant();
    // \plain drops bold, italic and size together.
    QTest::newRow("plain resets") << QByteArray("\\b\\i\\fs40\\plain x") << weight << QVariant();
    // Bold inside the group ends with the group, so the "x" after it has none.
    QTest::newRow("group restores") << QByteArray("{\\b y}x") << weight << QVariant();
    QTest::newRow("italic") << QByteArray("\\i x") << int(QTextFormat::FontItalic) << QVariant(true);
    QTest::newRow("strike") << QByteArray("\\strike x") << int(QTextFormat::FontStrikeOut) << QVariant(true);
    QTest::newRow("underline") << QByteArray("\\ul x") << underline
                               << QVariant(int(QTextCharFormat::SingleUnderline));
    QTest::newRow("dotted underline")
        << QByteArray("\\uld x") << underline << QVariant(int(QTextCharFormat::DotLine));
    QTest::newRow("underline off") << QByteArray("\\ul\\ulnone x") << underline << QVariant();
    QTest::newRow("ul0") << QByteArray("\\ul\\ul0 x") << underline << QVariant();
    QTest::newRow("subscript") << QByteArray("\\sub x") << align
                               << QVariant(int(QTextCharFormat::AlignSubScript));
    QTest::newRow("raised") << QByteArray("\\up6 x") << align
                            << QVariant(int(QTextCharFormat::AlignSuperScript));
    QTest::newRow("lowered") << QByteArray("\\dn6 x") << align
                             << QVariant(int(QTextCharFormat::AlignSubScript));
    QTest::newRow("no super") << QByteArray("\\super\\nosupersub x") << align << QVariant();
    // \fs counts half-points: 19 / 2 = 9.5.
    QTest::newRow("size") << QByteArray("\\fs19 x") << int(QTextFormat::FontPointSize) << QVariant(9.5);
    QTest::newRow("colour") << QByteArray("\\cf2 x") << int(QTextFormat::ForegroundBrush)
                            << QVariant(QBrush(Qt::blue));
    // \cf0 is the automatic colour and leaves no brush.
    QTest::newRow("auto colour") << QByteArray("\\cf2\\cf0 x") << int(QTextFormat::ForegroundBrush)
                                 << QVariant();
    // An index past the end of the colour table leaves no brush and does not fail the read.
    QTest::newRow("unknown colour") << QByteArray("\\cf99 x") << int(QTextFormat::ForegroundBrush)
                                    << QVariant();
    // \cb and \chcbpat index the same colour table as \cf.
    QTest::newRow("cb") << QByteArray("\\cb1 x") << int(QTextFormat::BackgroundBrush)
                        << QVariant(QBrush(Qt::red));
    QTest::newRow("chcbpat") << QByteArray("\\chcbpat2 x") << int(QTextFormat::BackgroundBrush)
                             << QVariant(QBrush(Qt::blue));
    QTest::newRow("font") << QByteArray("\\f1 x") << int(QTextFormat::FontFamilies)
                          << QVariant(QStringList{u"Times New Roman"_qs});
}

void TestRtfReader::readsCharacterFormats() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, property);
    QFETCH(QVariant, value);
    // The colour table has an empty automatic entry 0, red at 1 and blue at 2. The font table
    // names \f1, which the font row expects.
    const auto document = loadedDocument(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\froman Times New Roman;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" +
        rtf + "}");
    // Rows expecting QVariant() pass only when "x" carries no value for the property.
    QCOMPARE(formatOf(*document, u"x"_qs).property(property), value);
}

void TestRtfReader::readsParagraphFormats_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("centre") << QByteArray("\\qc") << int(QTextFormat::BlockAlignment)
                            << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("right") << QByteArray("\\qr") << int(QTextFormat::BlockAlignment)
                           << QVariant(int(Qt::AlignRight));
    QTest::newRow("justify") << QByteArray("\\qj") << int(QTextFormat::BlockAlignment)
                             << QVariant(int(Qt::AlignJustify));
    // \pard after \qc goes back to paragraph defaults, so no alignment property remains.
    QTest::newRow("pard resets") << QByteArray("\\qc\\pard") << int(QTextFormat::BlockAlignment)
                                 << QVariant();
    // Twips to units at 15 per unit: 300 → 20, 150 → 10, −150 → −10, 75 → 5 and 30 → 2.
    QTest::newRow("left indent") << QByteArray("\\li300") << int(QTextFormat::BlockLeftMargin)
                                 << QVariant(20.0);
    QTest::newRow("right indent") << QByteArray("\\ri150") << int(QTextFormat::BlockRightMargin)
                                  << QVariant(10.0);
    QTest::newRow("first line") << QByteArray("\\fi-150") << int(QTextFormat::TextIndent) << QVariant(-10.0);
    QTest::newRow("before") << QByteArray("\\sb75") << int(QTextFormat::BlockTopMargin) << QVariant(5.0);
    QTest::newRow("after") << QByteArray("\\sa30") << int(QTextFormat::BlockBottomMargin) << QVariant(2.0);
    // With \slmult1, \sl counts 240ths of a line, so 480 / 240 = 2 lines, stored as 200 percent.
    QTest::newRow("double") << QByteArray("\\sl480\\slmult1") << int(QTextFormat::LineHeight)
                            << QVariant(200.0);
    // With \slmult0, a positive \sl is a minimum height and a negative one an exact height.
    QTest::newRow("at least") << QByteArray("\\sl300\\slmult0") << int(QTextFormat::LineHeightType)
                              << QVariant(int(QTextBlockFormat::MinimumHeight));
    QTest::newRow("exactly") << QByteArray("\\sl-300\\slmult0") << int(QTextFormat::LineHeightType)
                             << QVariant(int(QTextBlockFormat::FixedHeight));
}

void TestRtfReader::readsParagraphFormats() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, property);
    QFETCH(QVariant, value);
    const auto document = loadedDocument("{\\rtf1\\pard" + rtf + " x\\par}");
    // Only the first block is read; it holds "x" and the paragraph properties set after \pard.
    QCOMPARE(document->begin().blockFormat().property(property), value);
}

void TestRtfReader::readsNumberingKinds_data() {
    QTest::addColumn<QByteArray>("numbering");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("level");
    // A bullet: the \pntxtb text is the bullet byte in font 1, read as a disc. A bullet's suffix
    // is not compared.
    QTest::newRow("bullet") << QByteArray(
                                   "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720")
                            << int(QTextListFormat::ListDisc) << 1 << QString() << QString() << 1;
    QTest::newRow("decimal") << QByteArray("{\\*\\pn\\pnlvlbody\\pnstart1\\pndec{\\pntxta.}}\\li720")
                             << int(QTextListFormat::ListDecimal) << 1 << QString() << u"."_qs << 1;
    // \pnstart3 gives start 3. As these rows expect, \li1440 gives level 2, while \li720 or no
    // indent gives level 1.
    QTest::newRow("lower letter") << QByteArray("{\\*\\pn\\pnlvlbody\\pnstart3\\pnlcltr{\\pntxta)}}\\li1440")
                                  << int(QTextListFormat::ListLowerAlpha) << 3 << QString() << u")"_qs << 2;
    QTest::newRow("upper letter") << QByteArray("{\\*\\pn\\pnlvlbody\\pnucltr{\\pntxtb(}{\\pntxta)}}")
                                  << int(QTextListFormat::ListUpperAlpha) << 1 << u"("_qs << u")"_qs << 1;
    QTest::newRow("lower roman") << QByteArray("{\\*\\pn\\pnlvlbody\\pnlcrm\\pnstart2}\\li720")
                                 << int(QTextListFormat::ListLowerRoman) << 2 << QString() << QString() << 1;
    QTest::newRow("upper roman") << QByteArray("{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxta.}}")
                                 << int(QTextListFormat::ListUpperRoman) << 1 << QString() << u"."_qs << 1;
    // This row uses the list table: \ls1 leads through the override to list 7. The second level
    // there, chosen by \ilvl1, has \levelnfc2 and \levelstartat4, and its \leveltext yields prefix
    // "(" and suffix ")".
    QTest::newRow("word list table") << QByteArray("\\ls1\\ilvl1") << int(QTextListFormat::ListLowerRoman)
                                     << 4 << u"("_qs << u")"_qs << 2;
}

void TestRtfReader::readsNumberingKinds() {
    QFETCH(QByteArray, numbering);
    QFETCH(int, style);
    QFETCH(int, start);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(int, level);
    // A list table with list 7 and an override mapping \ls1 to it. Only the "word list table" row
    // refers to it; the \pn rows must ignore it.
    const QByteArray lists =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}{\\listlevel\\levelnfc2"
        "\\levelstartat4{\\leveltext\\'03(\\'01);}}\\listid7}}{\\*\\listoverridetable{"
        "\\listoverride\\listid7\\ls1}}";
    // The numbering under test sits after the first \pard and before "item"; "next" continues the
    // same list after \par. A second \pard ends the list, so "after" must belong to none.
    const auto document = loadedDocument("{\\rtf1" + lists + "\\pard{\\pntext 1.\\tab}" + numbering +
                                         "\\ql item\\par{\\pntext 2.\\tab}next\\par\\pard after\\par}");
    QTextList* list = blockOf(*document, u"item"_qs).textList();
    QVERIFY(list);
    QCOMPARE(blockOf(*document, u"next"_qs).textList(), list);
    QVERIFY(!blockOf(*document, u"after"_qs).textList());
    // RtfListSpec::of reads style, start, prefix and level back out of the Qt list format.
    const RtfListSpec listFormat = RtfListSpec::of(list->format());
    QCOMPARE(int(listFormat.style), style);
    QCOMPARE(listFormat.start, start);
    QCOMPARE(listFormat.prefix, prefix);
    // The suffix is compared only for numbered lists; for a bullet the expected empty string is
    // compared instead.
    QCOMPARE(listFormat.isBullet() ? QString() : list->format().numberSuffix(), suffix);
    QCOMPARE(listFormat.level, level);
}

void TestRtfReader::readsTableFragments_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QSize>("shape");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("two cells")
        << QByteArray(
               "{\\rtf1 \\trowd\\trgaph108\\trleft-108\\cellx1000\\cellx2000\\pard\\intbl cell1\\cell "
               "cell2\\cell\\row }")
        << QSize(2, 1) << QStringList{u"cell1"_qs, u"cell2"_qs};
    // Three rows of three cells, each named by its index row × 3 + column, so cell (1, 2) holds
    // "5".
    QByteArray grid = "{\\rtf1 ";
    for (int row = 0; row < 3; ++row) {
        grid += "\\trowd\\trgaph108\\trleft-108\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl";
        for (int column = 0; column < 3; ++column)
            grid += " " + QByteArray::number(row * 3 + column) + "\\cell";
        grid += "\\row ";
    }
    QTest::newRow("3x3 grid") << grid + "}" << QSize(3, 3)
                              << QStringList{u"0"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs,
                                             u"5"_qs, u"6"_qs, u"7"_qs, u"8"_qs};
    // Without \trowd, the column count comes from the \cell marks: three.
    QTest::newRow("no row definition") << QByteArray("{\\rtf1\\pard\\intbl a\\cell b\\cell c\\cell\\row}")
                                       << QSize(3, 1) << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    // A \trowd written after the cells, before \row, still defines that row.
    QTest::newRow("definition after cells")
        << QByteArray("{\\rtf1\\pard\\intbl a\\cell b\\cell\\trowd\\cellx500\\cellx900\\row}") << QSize(2, 1)
        << QStringList{u"a"_qs, u"b"_qs};
    // The table is as wide as its widest row, and the missing cell of the one-cell row is empty.
    QTest::newRow("ragged rows") << QByteArray(
                                        "{\\rtf1\\trowd\\cellx1\\pard\\intbl "
                                        "a\\cell\\row\\trowd\\cellx1\\cellx2\\intbl b\\cell c\\cell\\row}")
                                 << QSize(2, 2) << QStringList{u"a"_qs, QString(), u"b"_qs, u"c"_qs};
    // A \par inside a cell makes a second paragraph in the same cell, not a new row.
    QTest::newRow("paragraphs in a cell")
        << QByteArray("{\\rtf1\\trowd\\cellx1\\pard\\intbl p\\par q\\cell\\row}") << QSize(1, 1)
        << QStringList{u"p\u2029q"_qs};
}

void TestRtfReader::readsTableFragments() {
    QFETCH(QByteArray, rtf);
    QFETCH(QSize, shape);
    QFETCH(QStringList, cells);
    const auto document = loadedDocument(rtf);
    QTextTable* table = firstTable(*document);
    QVERIFY(table);
    QCOMPARE(QSize(table->columns(), table->rows()), shape);
    QStringList texts;
    // Cells are read row by row into one flat list, which is then compared with the data column.
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) texts.append(cellText(table, row, column));
    }
    QCOMPARE(texts, cells);
}

// As word processors write them: \clvmgf/\clvmrg down a column, \clmgf/\clmrg across a row.
void TestRtfReader::readsMergedCells() {
    // In row one, cell 0 starts a vertical merge, cell 1 starts a horizontal merge and cell 2
    // continues it. In row two, cell 0 continues the vertical merge, so its \cell holds no text.
    const auto document = loadedDocument(
        "{\\rtf1\\trowd\\clvmgf\\cellx1000\\clmgf\\cellx2000\\clmrg\\cellx3000\\pard\\intbl a\\cell "
        "b\\cell\\cell\\row"
        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl\\cell c\\cell d\\cell\\row}");
    QTextTable* table = firstTable(*document);
    QVERIFY(table);
    QCOMPARE(QSize(table->columns(), table->rows()), QSize(3, 2));
    // Position (1, 0) is covered by the cell that starts at row 0 and spans two rows.
    QCOMPARE(table->cellAt(1, 0).row(), 0);
    QCOMPARE(table->cellAt(0, 0).rowSpan(), 2);
    // Position (0, 2) is covered by the cell that starts at column 1 and spans two columns.
    QCOMPARE(table->cellAt(0, 2).column(), 1);
    QCOMPARE(table->cellAt(0, 1).columnSpan(), 2);
    QCOMPARE(cellText(table, 0, 0), u"a"_qs);
    QCOMPARE(cellText(table, 0, 1), u"b"_qs);
    QCOMPARE(cellText(table, 1, 2), u"d"_qs);
}

void TestRtfReader::insertsAtCursor() {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"before after"_qs);
    // Position 7 lies just after "before ".
    cursor.setPosition(7);
    // The first space after \b0 is its delimiter and the second is text, so "bold " goes in:
    // "before " + "bold " + "after".
    insertRecordText(cursor, "{\\rtf1 \\b bold\\b0  }");
    QCOMPARE(document.toPlainText(), u"before bold after"_qs);
    QCOMPARE(formatOf(document, u"bold"_qs).fontWeight(), int(QFont::Bold));
    // The cursor ends after the inserted text: 7 + 5 = 12.
    QCOMPARE(cursor.position(), 12);
}

void TestRtfReader::linkTargetsComeBackAsWritten_data() {
    // Each row pairs a link target with its expected spelling between the quotes of the HYPERLINK
    // instruction in the RTF. RTF's escaping of backslashes and braces comes on top of the
    // command's own rule.
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("Windows path") << uR"(C:\dir\f.txt)"_qs << QByteArray(R"(C:\\dir\\f.txt)");
    QTest::newRow("UNC path") << uR"(\\srv\share\f.txt)"_qs
                              << QByteArray(R"(\\\\\\\\srv\\share\\f.txt)");
    QTest::newRow("file URL") << uR"(file:///C:\My%20Docs\50%25.txt)"_qs
                              << QByteArray(R"(file:///C:\\My%20Docs\\50%25.txt)");
    QTest::newRow("path ending in a backslash") << uR"(C:\dir\)"_qs << QByteArray(R"(C:\\dir\\)");
    QTest::newRow("three backslashes") << uR"(a\\\b)"_qs << QByteArray(R"(a\\\\\\\\\\b)");
    QTest::newRow("quotes") << uR"(http://x/?q="a b")"_qs << QByteArray(R"(http://x/?q=\\"a b\\")");
    QTest::newRow("backslash before a quote") << uR"(C:\a\"b)"_qs << QByteArray(R"(C:\\a\\\\\\"b)");
    QTest::newRow("braces") << uR"(http://x/{a}\{b})"_qs << QByteArray(R"(http://x/\{a\}\\\{b\})");
    QTest::newRow("letters outside ASCII")
        << uR"(https://ru.wikipedia.org/wiki/Ёж\日本)"_qs
        << QByteArray(R"(https://ru.wikipedia.org/wiki/\u1025?\u1078?\\\u26085?\u26412?)");
}

// A link put in by the link command names its target with the escaping rule of that command; read,
// written by the editor in the field syntax of word processors and read again, it names the same.
void TestRtfReader::linkTargetsComeBackAsWritten() {
    QFETCH(QString, url);
    QFETCH(QByteArray, field);
    // The field built for the url, with visible text "link", is turned into RTF bytes; on failure
    // the check prints those bytes.
    const QByteArray inserted = fragmentDocument(hyperlinkField(url, u"link"_qs));
    QVERIFY2(inserted.contains("HYPERLINK \"" + field + "\"}"), inserted.constData());
    const auto read = loadedDocument(inserted);
    // Read back, the anchor gives the url exactly as it was put in.
    QCOMPARE(formatOf(*read, u"link"_qs).anchorHref(), url);
    const QByteArray written = saveRecordText(*read);
    // Stored, the link keeps the command's form, so that a record stored again keeps its links byte
    // for byte; the writer spells letters outside ASCII its own way.
    if (!field.contains("\\u"))
        QVERIFY2(written.contains("HYPERLINK \"" + field + "\"}"), written.constData());
    // Reading the saved bytes gives the same url again.
    QCOMPARE(formatOf(*loadedDocument(written), u"link"_qs).anchorHref(), url);
    // Saving what was read gives the same bytes again, so a load–save round trip is stable.
    QCOMPARE(saveRecordText(*loadedDocument(written)), written);
}

void TestRtfReader::decodesPictureKinds_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSizeF>("shown");
    // With no goal size, the picture shows at its pixel size, 2 × 1.
    QTest::newRow("dib") << pictureRtf("\\dibitmap0\\picw2\\pich1", smallDib()) << QSize(2, 1)
                         << QSizeF(2, 1);
    // Goal 300 × 150 twips ÷ 15 = 20 × 10, while the image itself keeps its 2 × 1 pixels.
    QTest::newRow("emf") << pictureRtf("\\emfblip\\picwgoal300\\pichgoal150", emfWith(smallDib()))
                         << QSize(2, 1) << QSizeF(20, 10);
    // A goal of 30 × 15 twips gives 2 × 1. Then \picscalex200 doubles the width to 4 and
    // \picscaley50 halves the height to 0.5.
    QTest::newRow("scaled") << pictureRtf("\\dibitmap0\\picwgoal30\\pichgoal15\\picscalex200\\picscaley50",
                                          smallDib())
                            << QSize(2, 1) << QSizeF(4, 0.5);
    // \bin with the DIB's byte count carries the raw bytes instead of hex.
    QTest::newRow("binary data") << "{\\rtf1 {\\pict\\dibitmap0\\bin" +
                                        QByteArray::number(smallDib().size()) + " " + smallDib() + "}}"
                                 << QSize(2, 1) << QSizeF(2, 1);
    QByteArray bitmap = QByteArray::fromHex("0000ff00ff000000");
    // One row of 2 pixels × 4 bytes = 8 bytes, which matches \wbmwidthbytes8.
    QTest::newRow("device bitmap")
        << pictureRtf("\\wbitmap0\\picw2\\pich1\\wbmbitspixel32\\wbmplanes1\\wbmwidthbytes8", bitmap)
        << QSize(2, 1) << QSizeF(2, 1);
}

void TestRtfReader::decodesPictureKinds() {
    QFETCH(QByteArray, rtf);
    QFETCH(QSize, size);
    QFETCH(QSizeF, shown);
    const auto document = loadedDocument(rtf);
    const QList<QTextImageFormat> found = images(*document);
    QCOMPARE(found.size(), 1);
    const QImage image = imageOf(*document, found[0]);
    QCOMPARE(image.size(), size);
    // Every kind must decode its left pixel as red, so a swapped channel or row order fails.
    QCOMPARE(image.pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(QSizeF(found[0].width(), found[0].height()), shown);
}

void TestRtfReader::keepsUndecodablePictures_data() {
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<QByteArray>("data");
    // Ten bytes, declared as \wmetafile8, that the reader cannot turn into an image.
    QTest::newRow("metafile") << QByteArray("\\wmetafile8\\picw2540\\pich1270")
                              << QByteArray::fromHex("010009000003deadbeef");
    // At 4 bytes per pixel this header claims 4 × 10^10 bytes, so the picture must be kept without
    // being decoded.
    QTest::newRow("PNG of 100,000 x 100,000 pixels")
        << QByteArray("\\pngblip\\picw100000\\pich100000") << pngClaiming(100000, 100000);
}

void TestRtfReader::keepsUndecodablePictures() {
    QFETCH(QByteArray, words);
    QFETCH(QByteArray, data);
    // Both rows get a goal of 900 × 450 twips, which shows as 60 × 30.
    words += "\\picwgoal900\\pichgoal450";
    const auto document = loadedDocument(pictureRtf(words, data));
    const QList<QTextImageFormat> found = images(*document);
    QCOMPARE(found.size(), 1);
    QCOMPARE(QSizeF(found[0].width(), found[0].height()), QSizeF(60, 30));
    // The document still holds a 60 × 30 image for each picture, so layout keeps the picture's
    // space.
    QCOMPARE(imageOf(*document, found[0]).size(), QSize(60, 30));
    const RtfPicture* stored = RtfPictureStore::find(*document)->picture(found[0].name());
    QVERIFY(stored);
    // The original bytes are kept unchanged.
    QCOMPARE(stored->data, data);
    // Writing puts the original control words back, followed by the hex data on its own lines, so
    // the picture survives a save.
    QVERIFY(saveRecordText(*document).contains("{\\pict" + words + "\n" + data.toHex() + "\n}"));
}

void TestRtfReader::countsParagraphMarks_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("blocks");
    // A final \par closes the last paragraph without adding an empty block.
    QTest::newRow("final mark") << QByteArray("{\\rtf1 a\\par}") << QStringList{u"a"_qs};
    QTest::newRow("no final mark") << QByteArray("{\\rtf1 a\\par b}") << QStringList{u"a"_qs, u"b"_qs};
    // Two marks at the end leave one empty block after "a".
    QTest::newRow("empty line at end")
        << QByteArray("{\\rtf1 a\\par\\par}") << QStringList{u"a"_qs, QString()};
    // An empty record and a record holding only a mark both give a single empty block.
    QTest::newRow("empty record") << QByteArray("{\\rtf1}") << QStringList{QString()};
    QTest::newRow("only a mark") << QByteArray("{\\rtf1\\par}") << QStringList{QString()};
    // \line stays inside the block as U+2028.
    QTest::newRow("line break") << QByteArray("{\\rtf1 a\\line b\\par}") << QStringList{u"a\u2028b"_qs};
}

void TestRtfReader::countsParagraphMarks() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, blocks);
    QCOMPARE(blockTexts(*loadedDocument(rtf)), blocks);
}

void TestRtfReader::readsPlainRecords() {
    // Input that is not RTF: CRLF and LF each start a new block, a tab stays inside its block, and
    // the high bytes read as the Cyrillic of the expected text.
    const auto document = loadedDocument("first \xcf\xf0\xe8\xe2\xe5\xf2\r\nsecond\nthird\tx");
    QCOMPARE(blockTexts(*document), (QStringList{u"first Привет"_qs, u"second"_qs, u"third\tx"_qs}));
}

// East Asian text comes as \'xx pairs of a double-byte code page, chosen by \ansicpgN or by a font's
// charset, and Mac writers use their own code pages. The editor and the plain-text extraction (export,
// search) read each alike; the writer stores such characters as \uN.
void TestRtfReader::readsCodePagesOfOtherWriters_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // \ansicpg932 sets the document's code page, and each \'xx pair is decoded as one double-byte
    // character.
    QTest::newRow("Shift-JIS by \\ansicpg932")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil MS Mincho;}}\\f0 \\'82\\'a0\\'82\\'a2}")
        << u"あい"_qs;
    // After \f1 the font's \fcharset128 applies. There a lead byte such as \'83 takes the plain
    // letter after it as its trail byte, so "e", "X" and "g" are not text of their own. \f0
    // switches back for "B".
    QTest::newRow("Shift-JIS trail bytes as letters, by \\fcharset128")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset128 "
               "\\'82\\'6c\\'82\\'72 Gothic;}}\\f0 A\\f1 \\'83e\\'83X\\'83g\\f0 B}")
        << u"AテストB"_qs;
    // Without \ansicpg, the font's \fcharset alone chooses the double-byte code page.
    QTest::newRow("GBK by \\fcharset134")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 \\'d6\\'d0\\'ce\\'c4}")
        << u"中文"_qs;
    QTest::newRow("Korean by \\ansicpg949")
        << QByteArray("{\\rtf1\\ansi\\ansicpg949 \\'c7\\'d1\\'b1\\'db}") << u"한글"_qs;
    QTest::newRow("Korean by \\fcharset129")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset129 Batang;}}\\f0 \\'c7\\'d1}") << u"한"_qs;
    QTest::newRow("Big5 by \\fcharset136")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset136 MingLiU;}}\\f0 \\'a4\\'a4\\'a4\\'e5}")
        << u"中文"_qs;
    QTest::newRow("Big5 by \\ansicpg950") << QByteArray("{\\rtf1\\ansi\\ansicpg950 \\'a4\\'a4}") << u"中"_qs;
    QTest::newRow("Unicode with a double-byte fallback")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932\\uc2\\u12354\\'82\\'a0 x}") << u"あ x"_qs;
    // \mac selects Mac Roman for the \'8e byte.
    QTest::newRow("Mac Roman by \\mac") << QByteArray("{\\rtf1\\mac caf\\'8e}") << u"café"_qs;
    QTest::newRow("Mac Cyrillic by \\ansicpg10007")
        << QByteArray("{\\rtf1\\ansi\\ansicpg10007 \\'80\\'e0}") << u"Аа"_qs;
    // A font's code page wins over its charset: UTF-8 in a font declared Japanese, as some writers put it.
    QTest::newRow("UTF-8 by a font's \\cpg65001 over its charset")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset128\\cpg65001 Arial Unicode MS;}}"
               "\\f0 \\'e6\\'97\\'a5\\'e6\\'9c\\'ac \\'d0\\'9f\\'d1\\'80\\'d0\\'b8}")
        << u"日本 При"_qs;
    // Under a UTF-8 font, raw bytes in the text are gathered into UTF-8 sequences just as \'xx
    // escapes are: four bytes for the emoji and two for "é".
    QTest::newRow("UTF-8 bytes as text, four of one letter")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg65001 A;}}\\f0 a\xf0\x9f\x98\x80\xc3\xa9}")
        << u"a😀é"_qs;
    // Each bad sequence gives U+FFFD: the \'e6\'97 pair cut short by the space, the overlong
    // \'c0\'80 and the lone \'ff. That is three replacements in all.
    QTest::newRow("UTF-8 cut short or overlong")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg65001 A;}}\\f0 \\'e6\\'97 x\\'c0\\'80\\'ff}")
        << u"\uFFFD x\uFFFD\uFFFD"_qs;
    QTest::newRow("DOS code page 437 by \\pc") << QByteArray("{\\rtf1\\pc \\'f1\\'f2\\'f3}") << u"±≥≤"_qs;
    QTest::newRow("DOS code page 850 by \\pca") << QByteArray("{\\rtf1\\pca \\'f1\\'f2\\'f3}") << u"±‗¾"_qs;
    // Big5's user-defined rows are pairs iconv does not know: the pair goes, not half of it.
    QTest::newRow("Big5 pair the code page lacks")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f5\\fcharset136 MingLiu;}}\\f5 Hello \\'84\\'68\\'a4\\'a4}")
        << u"Hello 中"_qs;
    // \cpg1251 wins over the Western \fcharset0.
    QTest::newRow("Windows-1251 by a font's \\cpg1251 over a Western charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1251 A;}}\\f0 \\'cf\\'f0}") << u"Пр"_qs;
}

void TestRtfReader::readsCodePagesOfOtherWriters() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    const auto document = loadedDocument(rtf);
    QCOMPARE(document->toPlainText(), text);
    QCOMPARE(plainText(rtf), text);

    const QByteArray saved = saveRecordText(*document);
    for (const QChar ch : text) {
        // Characters Windows-1251 can encode are skipped, since the writer may store them as \'xx.
        if (scrivora::CodePage::windows1251().fromUnicode(ch.unicode()) >= 0) continue;
        const int signedCode = ch.unicode() > 0x7FFF ? int(ch.unicode()) - 0x10000 : int(ch.unicode());
        QVERIFY2(saved.contains("\\u" + QByteArray::number(signedCode)) ||
                     saved.contains("\\u" + QByteArray::number(ch.unicode())),
                 saved.constData());
    }
    // Plain text of the saved bytes must equal the text read from the source, so writer and reader
    // agree.
    QCOMPARE(plainText(saved), text);
}

// What the editor shows is what plain text (search, `cat`) shows, but for the spaces between (a table
// is laid out in the editor, tab-separated in plain text).
void TestRtfReader::readsStructureOfOtherWriters_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // The same input as in the plain-text test; here the editor's reading must give the same
    // words.
    QTest::newRow("ignorable destination deeper than the group limit")
        << "{\\rtf1 a" + QByteArray(300, '{') + "{\\*\\htmltag84 <SPAN>}{\\pict 0a}{\\fldrslt b}" +
               QByteArray(300, '}') + "c}"
        << u"abc"_qs;
    // A space before \fonttbl does not stop the font table from being read: \f0 still gets its
    // \fcharset204, so \'e0 decodes as "а".
    QTest::newRow("font table after a space")
        << QByteArray("{\\rtf1{ \\fonttbl{\\f0\\fcharset204 Times;}}\\f0 \\'e0}") << u"а"_qs;
    // The "c" written inside the nested table's properties still reaches the document.
    QTest::newRow("nested table cell in its properties")
        << QByteArray(
               "{\\rtf1\\pard\\intbl\\itap2 b\\nestcell{\\*\\nesttableprops\\trowd\\cellx1 c"
               "\\nestcell\\nestrow}{\\nonesttables\\par}\\itap1\\cell\\row}")
        << u"b c"_qs;
    // An object left open still yields its \result text and the text after it.
    QTest::newRow("object left open")
        << QByteArray("{\\rtf1 a{\\object\\objemb{\\*\\objdata 0102}{\\result b}\\par{\\insrsid1 text after}")
        << u"ab text after"_qs;
}

void TestRtfReader::readsStructureOfOtherWriters() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    // simplified() turns tabs, line breaks and runs of spaces into single spaces and trims the
    // ends, so only the words and their order are compared.
    QCOMPARE(loadedDocument(rtf)->toPlainText().simplified(), text);
    QCOMPARE(plainText(rtf).simplified(), text);
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
