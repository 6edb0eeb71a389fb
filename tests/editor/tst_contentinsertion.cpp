/*
 * Tests ContentInsertion's commands on a RecordEditor with scripted dialogs: tables, hyperlinks,
 * links to files, imported RTF files and pictures, metafiles, plain paste, and resizing pictures
 * with the mouse. init gives every test a fresh editable editor holding "Начало XYZ конец" and an
 * empty dialog script. Results are checked in the plain text, in the character and block formats,
 * and in the record bytes after roundTrip writes and reads the record again. Metafile bytes come
 * from the metafile fixture. In the starting text, "XYZ" occupies positions 7–9.
 */
#include "app/scripted_dialogs_fixture.h"
#include "editor/ContentInsertion.h"
#include "editor/PictureResizer.h"
#include "editor/RecordEditor.h"
#include "editor/rtf/MetafileRenderer.h"
#include "localization/Messages.h"
#include "metafile_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

using namespace scrivora;
using scrivora::testing::ScriptedUserDialogs;

namespace {

// Looks only at the root frame's direct children and returns null when none of them is a table.
QTextTable* firstTable(const RecordEditor& editor) {
    for (QTextFrame* frame : editor.document()->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
    return nullptr;
}

// Selects `text` where it first occurs in the editor.
void select(RecordEditor& editor, const QString& text) {
    // QTextDocument::find returns a cursor selecting the first match, or a null cursor when the
    // text is absent.
    editor.setTextCursor(editor.document()->find(text));
}

// A cursor's charFormat is the format of the character just before it, so a position one past the
// start reads the first character of the shown text.
QString linkOf(const RecordEditor& editor, const QString& shownText) {
    const QTextCursor found = editor.document()->find(shownText);
    QTextCursor inside(editor.document());
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().anchorHref();
}

void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Counts every pixel that is not pure white.
int countNonWhite(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

}  // namespace

class ContentInsertionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void tableReplacesTheSelection();
    void tableLandsAtTheSelectionWhateverTheRecordHolds();
    void hyperlinkShowsTheUrlWithNothingSelected();
    void hyperlinkKeepsBackslashesBracesAndLetters();
    void emptyUrlInsertsNothing();
    void insertionKeepsTheHostParagraph_data();
    void insertionKeepsTheHostParagraph();
    void fileLinkGoesBeforeTheSelection();
    void readOnlyEditorTakesNothing();
    void rtfFileIsAppendedAndTheClipboardKept();
    void picturesAreInsertedByTheirEnding_data();
    void picturesAreInsertedByTheirEnding();
    void unreadablePictureIsReported();
    void metafilesAreDrawnAtTheirOwnSize_data();
    void metafilesAreDrawnAtTheirOwnSize();
    void recordMetafileIsDrawnAndKeptByteForByte();
    void plainPasteTakesTheFormatAtTheCaret();
    void draggedHandleResizesThePicture_data();
    void draggedHandleResizesThePicture();

private:
    // Each call builds a new ContentInsertion over the current editor and dialog script, with a
    // file dialog request titled "Open" and a 10-point DejaVu Sans font.
    ContentInsertion insertion() {
        return ContentInsertion(*editor_, dialogs_, FileDialogRequest{QStringLiteral("Open"), {}, {}, {}},
                                QFont(QStringLiteral("DejaVu Sans"), 10));
    }
    // Writes the record, loads it into a fresh editor and writes it again, so checks see only what
    // survives being read back.
    QByteArray roundTrip() {
        RecordEditor reopened;
        reopened.setRecordBytes(editor_->recordBytes());
        return reopened.recordBytes();
    }

    // Held by pointer so init can give every test a new editor.
    std::unique_ptr<RecordEditor> editor_;
    ScriptedUserDialogs dialogs_;
    QTemporaryDir folder_;
};

void ContentInsertionTest::init() {
    editor_ = std::make_unique<RecordEditor>();
    editor_->setPlainText(QStringLiteral("Начало XYZ конец"));
    editor_->setEditable(true);
    dialogs_ = ScriptedUserDialogs();
}

void ContentInsertionTest::tableReplacesTheSelection() {
    select(*editor_, QStringLiteral("XYZ"));
    // Three columns are asked for; the test expects ten rows and expects the selected "XYZ" to be
    // gone.
    insertion().TableInsertClick(3);
    const QTextTable* table = firstTable(*editor_);
    QVERIFY(table);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(table->rows(), 10);
    QVERIFY(!editor_->toPlainText().contains(QStringLiteral("XYZ")));
    QVERIFY(editor_->toPlainText().startsWith(QStringLiteral("Начало ")));
    QVERIFY(editor_->toPlainText().endsWith(QStringLiteral(" конец")));
    // Written and read again, it is still a table of the same size.
    RecordEditor reopened;
    reopened.setRecordBytes(editor_->recordBytes());
    QVERIFY(firstTable(reopened));
    QCOMPARE(firstTable(reopened)->columns(), 3);
}

// A marker technique would hit the marker text the record already holds, and lose it.
void ContentInsertionTest::tableLandsAtTheSelectionWhateverTheRecordHolds() {
    // The record's text already contains marker-like strings. The table and the link must land at
    // the caret after them, and the markers must stay in the text.
    const QString markers = QStringLiteral("<:$@resource_rtf@$:> <:$@$@$:>");
    editor_->setPlainText(markers + QStringLiteral(" конец"));
    editor_->setEditable(true);
    QTextCursor atEnd(editor_->document());
    atEnd.movePosition(QTextCursor::End);
    editor_->setTextCursor(atEnd);
    insertion().TableInsertClick(10);
    insertion().InsertHyperLinkField(QStringLiteral("http://example.org/"), QStringLiteral("пример"));
    QVERIFY(editor_->toPlainText().startsWith(markers + QStringLiteral(" конец")));
    QVERIFY(firstTable(*editor_));
    // The table must start past the markers' text, where the caret was, not at a marker.
    QVERIFY(firstTable(*editor_)->firstPosition() > markers.size());
    QCOMPARE(linkOf(*editor_, QStringLiteral("пример")), QStringLiteral("http://example.org/"));
}

void ContentInsertionTest::hyperlinkShowsTheUrlWithNothingSelected() {
    dialogs_.type(QStringLiteral("https://example.org/a?b=1"));
    insertion().mnu_InsertHyperLinkOnTextClick();
    // The prompt is shown once, with message keys string0066 and string0067.
    QCOMPARE(dialogs_.transcript(), QStringList{QStringLiteral("prompt string0066 | string0067")});
    QVERIFY(editor_->toPlainText().contains(QStringLiteral("https://example.org/a?b=1")));
    QCOMPARE(linkOf(*editor_, QStringLiteral("https://example.org/a?b=1")),
             QStringLiteral("https://example.org/a?b=1"));
    // The written record keeps the link as a HYPERLINK field with the URL in quotes.
    QVERIFY(roundTrip().contains("HYPERLINK \"https://example.org/a?b=1\""));
}

// One backslash shows as one; braces and letters outside Windows-1251 survive a save and reopen.
void ContentInsertionTest::hyperlinkKeepsBackslashesBracesAndLetters() {
    // The C++ literal holds a single backslash; the braces and the CJK letters lie outside
    // Windows-1251.
    editor_->setPlainText(QStringLiteral("C:\\temp {日本}"));
    editor_->setEditable(true);
    editor_->selectAll();
    dialogs_.type(QStringLiteral("http://example.org/{x}"));
    insertion().mnu_InsertHyperLinkOnTextClick();
    QCOMPARE(editor_->toPlainText(), QStringLiteral("C:\\temp {日本}"));
    QCOMPARE(linkOf(*editor_, QStringLiteral("temp")), QStringLiteral("http://example.org/{x}"));
    RecordEditor reopened;
    // Reading roundTrip's output means the record is written and read twice before the check.
    reopened.setRecordBytes(roundTrip());
    QCOMPARE(reopened.toPlainText(), QStringLiteral("C:\\temp {日本}"));
    QCOMPARE(linkOf(reopened, QStringLiteral("temp")), QStringLiteral("http://example.org/{x}"));
}

void ContentInsertionTest::insertionKeepsTheHostParagraph_data() {
    QTest::addColumn<bool>("table");
    QTest::newRow("hyperlink") << false;
    QTest::newRow("table") << true;
}

// The paragraph a link or a table goes into keeps its alignment, indents, spacing, line spacing, tabs
// and list, before the insertion and after it; the link's text takes the font at the caret.
void ContentInsertionTest::insertionKeepsTheHostParagraph() {
    QFETCH(bool, table);
    // The middle paragraph hosts the insertion. Every paragraph gets the same block format and
    // font, then the second and third become a numbered list.
    editor_->setPlainText(QStringLiteral("один\nНачало XYZ конец\nтри"));
    editor_->setEditable(true);
    QTextBlockFormat host;
    host.setAlignment(Qt::AlignHCenter);
    host.setLeftMargin(30);
    host.setRightMargin(12);
    host.setTopMargin(6);
    host.setBottomMargin(9);
    host.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    host.setTabPositions({QTextOption::Tab(80, QTextOption::RightTab)});
    QTextCharFormat font;
    font.setFontFamilies({QStringLiteral("Liberation Serif")});
    font.setFontPointSize(14);
    font.setFontWeight(QFont::Bold);
    QTextCursor all(editor_->document());
    all.select(QTextCursor::Document);
    all.setBlockFormat(host);
    all.mergeCharFormat(font);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    QTextList* list = QTextCursor(editor_->document()).createList(numbers);
    for (const QString& item : {QStringLiteral("Начало"), QStringLiteral("три")})
        list->add(editor_->document()->find(item).block());
    // The block's ObjectIndex property ties it to its list. It is cleared so the comparison with
    // `host` covers only layout, and the list is checked separately.
    const auto attributes = [](const QTextBlock& block) {
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(QTextFormat::ObjectIndex);
        return format;
    };
    select(*editor_, QStringLiteral("XYZ"));
    if (table)
        insertion().TableInsertClick(2);
    else
        insertion().InsertHyperLinkField(QStringLiteral("http://example.org/"), QStringLiteral("пример"));

    // A table splits the host paragraph, so the text before it and the text after it are each
    // checked for the host's format and list.
    for (const QString& part : {QStringLiteral("Начало"), QStringLiteral("конец")}) {
        const QTextBlock block = editor_->document()->find(part).block();
        QCOMPARE(attributes(block), host);
        QCOMPARE(block.textList(), list);
    }
    QCOMPARE(bool(firstTable(*editor_)), table);
    if (table) return;
    QCOMPARE(linkOf(*editor_, QStringLiteral("пример")), QStringLiteral("http://example.org/"));
    QTextCursor inside(editor_->document());
    inside.setPosition(editor_->document()->find(QStringLiteral("пример")).selectionStart() + 1);
    const QTextCharFormat link = inside.charFormat();
    QCOMPARE(link.fontFamilies(), font.fontFamilies());
    QCOMPARE(link.fontPointSize(), 14.0);
    QCOMPARE(link.fontWeight(), int(QFont::Bold));
    QVERIFY(link.fontUnderline());
    // The link text keeps family, size and bold from the caret and adds underline and pure blue.
    QCOMPARE(link.foreground().color(), QColor(0, 0, 255));
}

void ContentInsertionTest::emptyUrlInsertsNothing() {
    // Both an empty answer and a cancel must insert nothing. scriptFinished shows that both
    // prompts were really shown.
    dialogs_.type(QString());
    insertion().mnu_InsertHyperLinkOnTextClick();
    dialogs_.cancel();
    insertion().mnu_InsertHyperLinkOnTextClick();
    QCOMPARE(editor_->toPlainText(), QStringLiteral("Начало XYZ конец"));
    QVERIFY(dialogs_.scriptFinished());
}

void ContentInsertionTest::fileLinkGoesBeforeTheSelection() {
    select(*editor_, QStringLiteral("XYZ"));
    dialogs_.choose(QStringLiteral("/tmp/50% off|a b.txt"));
    insertion().mnu_LinkToFileClick();
    // '%' becomes %25, a space %20 and '|' %7C. The link goes in directly before "XYZ", with no
    // space between.
    const QString url = QStringLiteral("file:///tmp/50%25%20off%7Ca%20b.txt");
    QCOMPARE(editor_->toPlainText(), QStringLiteral("Начало ") + url + QStringLiteral("XYZ конец"));
    // The selection has its former start and length.
    QCOMPARE(editor_->textCursor().selectionStart(), 7);
    QCOMPARE(editor_->textCursor().selectedText().size(), 3);
    QCOMPARE(dialogs_.fileRequests().first().title, QStringLiteral("Вставить ссылку на файл"));
    QCOMPARE(dialogs_.fileRequests().first().filter.section(u'|', 0, 0), QStringLiteral("Все файлы"));
    // Every file, those without a dot in the name too.
    const QString pattern = dialogs_.fileRequests().first().filter.section(u'|', 1, 1);
    for (const QString& name : {QStringLiteral("README"), QStringLiteral("a.txt")})
        QVERIFY2(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                     .match(name)
                     .hasMatch(),
                 qPrintable(name));
}

void ContentInsertionTest::readOnlyEditorTakesNothing() {
    editor_->setEditable(false);
    // The clipboard holds text, so the paste would have something to insert if it were allowed.
    QApplication::clipboard()->setText(QStringLiteral("вставка"));
    insertion().TableInsertClick(2);
    insertion().mnu_InsertHyperLinkOnTextClick();
    insertion().mnu_LinkToFileClick();
    insertion().mnu_ImportFileClick();
    insertion().mnu_PasteNoneFormatClick();
    QCOMPARE(editor_->toPlainText(), QStringLiteral("Начало XYZ конец"));
    // No dialog of any kind may be shown, not even the file dialog.
    QVERIFY(dialogs_.transcript().isEmpty());
}

void ContentInsertionTest::rtfFileIsAppendedAndTheClipboardKept() {
    // The upper-case ".RTF" ending must still be taken as an RTF file.
    const QString fileName = folder_.filePath(QStringLiteral("part.RTF"));
    writeFile(fileName,
              "{\\rtf1\\ansi\\ansicpg1251 {\\b \\'c2\\'f2\\'ee\\'f0\\'ee\\'e9} \\'f4\\'e0\\'e9\\'eb\\par}");
    QApplication::clipboard()->setText(QStringLiteral("скопировано раньше"));
    dialogs_.choose(fileName);
    insertion().mnu_ImportFileClick();
    // The imported text follows the record's text after an empty paragraph.
    QCOMPARE(editor_->toPlainText(), QStringLiteral("Начало XYZ конец\n\nВторой файл"));
    // The clipboard must still hold its earlier text after the import.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("скопировано раньше"));
    QCOMPARE(dialogs_.fileRequests().first().title,
             QStringLiteral("Вставить документ RTF или графический файл"));
    QCOMPARE(dialogs_.fileRequests().first().defaultSuffix, QStringLiteral("rtf"));
    // Every kind at once first, then each kind as the designed filter has it.
    const QString filter = dialogs_.fileRequests().first().filter;
    // The first two sections are the description and patterns for every supported kind at once;
    // the rest must equal message string0063.
    QCOMPARE(filter.section(u'|', 0, 1),
             QStringLiteral("Все поддерживаемые файлы|*.rtf;*.jpg;*.png;*.bmp;*.emf;*.wmf"));
    QCOMPARE(filter.section(u'|', 2), Messages::text(QStringLiteral("string0063")));
}

void ContentInsertionTest::picturesAreInsertedByTheirEnding_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("written");
    // BMP is written as PNG data. The ".jpeg" and ".gif" endings are refused although both files
    // are valid pictures.
    QTest::newRow("png") << "p.png" << QByteArray("PNG") << QByteArray("\\pngblip");
    QTest::newRow("jpg, upper case") << "p.JPG" << QByteArray("JPEG") << QByteArray("\\jpegblip");
    QTest::newRow("bmp") << "p.bmp" << QByteArray("BMP") << QByteArray("\\pngblip");
    QTest::newRow("jpeg is not taken") << "p.jpeg" << QByteArray("JPEG") << QByteArray();
    QTest::newRow("gif is not taken") << "p.gif" << QByteArray("PNG") << QByteArray();
}

void ContentInsertionTest::picturesAreInsertedByTheirEnding() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, written);
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString fileName = folder_.filePath(name);
    QVERIFY(picture.save(fileName, format.constData()));
    dialogs_.choose(fileName);
    insertion().mnu_ImportFileClick();
    const QByteArray bytes = roundTrip();
    if (written.isEmpty()) {
        QVERIFY(!bytes.contains("\\pict"));
        QCOMPARE(editor_->toPlainText(), QStringLiteral("Начало XYZ конец"));
    } else {
        QVERIFY(bytes.contains(written));
        // At 15 twips per pixel (1440 / 96), 30×20 pixels give 450×300 twips.
        QVERIFY(bytes.contains("\\picwgoal450\\pichgoal300"));
    }
    // The only dialog is the file dialog; a refused ending shows no message.
    QCOMPARE(dialogs_.transcript().size(), 1);
}

void ContentInsertionTest::unreadablePictureIsReported() {
    const QString fileName = folder_.filePath(QStringLiteral("broken.png"));
    writeFile(fileName, "not a picture");
    // The two choices are used in order: first a broken PNG, then an RTF file that does not exist.
    dialogs_.choose(fileName).choose(folder_.filePath(QStringLiteral("missing.rtf")));
    insertion().mnu_ImportFileClick();
    insertion().mnu_ImportFileClick();
    QCOMPARE(dialogs_.transcript().filter(QStringLiteral("error")).size(), 2);
    QVERIFY(dialogs_.messageTexts().last().contains(QStringLiteral("missing.rtf")));
    QCOMPARE(editor_->toPlainText(), QStringLiteral("Начало XYZ конец"));
}

void ContentInsertionTest::metafilesAreDrawnAtTheirOwnSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("wmf") << "drawing.wmf" << scrivora::testing::makeWindowsMetafile(QSize(120, 80));
    QTest::newRow("emf") << "drawing.emf" << scrivora::testing::makeEnhancedMetafile(QSize(120, 80));
}

// The drawing, not a grey frame: blue on the left, red on the right, white around the ellipse.
void ContentInsertionTest::metafilesAreDrawnAtTheirOwnSize() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString fileName = folder_.filePath(name);
    writeFile(fileName, bytes);
    dialogs_.choose(fileName);
    insertion().mnu_ImportFileClick();
    QVERIFY2(dialogs_.transcript().size() == 1, qPrintable(dialogs_.transcript().join(u'\n')));
    const QByteArray written = roundTrip();
    // The metafile is written back as a PNG of the metafile's own 120×80 pixels.
    QVERIFY(written.contains("\\pngblip\\picw120\\pich80"));
    const QImage drawn = name.endsWith(u"wmf") ? rtf::MetafileRenderer::fromWindowsMetafile(bytes)
                                               : rtf::MetafileRenderer::fromEnhancedMetafile(bytes);
    QCOMPARE(drawn.size(), QSize(120, 80));
    // The blue rectangle alone fills 60 × 80 = 4800 pixels, half of 9600; the ellipse must push
    // the count above that.
    QVERIFY(countNonWhite(drawn) > 120 * 80 / 2);
    // (20, 40) lies inside the left-half rectangle and (90, 40) at the centre of the ellipse,
    // which spans x 60–120.
    const QColor left = drawn.pixelColor(20, 40), right = drawn.pixelColor(90, 40);
    QVERIFY2(left.blue() > 200 && left.red() < 60, qPrintable(left.name()));
    QVERIFY2(right.red() > 200 && right.blue() < 60, qPrintable(right.name()));
    // (62, 2) is near the top-left corner of the ellipse's box but outside its curve, so it must
    // stay white.
    QCOMPARE(drawn.pixelColor(62, 2), QColor(Qt::white));
}

// A metafile inside a record shows its drawing and is written back with its own bytes.
void ContentInsertionTest::recordMetafileIsDrawnAndKeptByteForByte() {
    const QByteArray emf = scrivora::testing::makeEnhancedMetafile(QSize(60, 40));
    // picw and pich are in hundredths of a millimetre: 60 × 2540 / 96 = 1587 and 40 × 2540 / 96 =
    // 1058, as the EMF header states.
    const QByteArray record = "{\\rtf1\\ansi {\\pict\\emfblip\\picw1587\\pich1058 " + emf.toHex() + "}\\par}";
    RecordEditor editor;
    editor.setRecordBytes(record);
    // The first 120 hex digits, 60 bytes of the EMF, must reappear unchanged in the written
    // record.
    QVERIFY(editor.recordBytes().contains(emf.toHex().left(120)));
    QTextCursor cursor(editor.document());
    // Moving past the picture's character makes charFormat read the picture's image format.
    cursor.movePosition(QTextCursor::NextCharacter);
    const QString name = cursor.charFormat().toImageFormat().name();
    const QImage shown =
        editor.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    QCOMPARE(shown.size(), QSize(60, 40));
    // (10, 20) lies in the blue rectangle, which covers x 0–30 of the 60-pixel width.
    QVERIFY(shown.pixelColor(10, 20).blue() > 200);
}

void ContentInsertionTest::plainPasteTakesTheFormatAtTheCaret() {
    QTextCursor cursor(editor_->document());
    cursor.setPosition(7);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.mergeCharFormat(italic);
    // The caret sits between the italic 'X' and 'Y', so the paste takes X's italic.
    cursor.setPosition(8);
    editor_->setTextCursor(cursor);
    auto* mime = new QMimeData;
    // The clipboard offers bold red HTML beside the plain text; only the plain text may arrive.
    mime->setHtml(QStringLiteral("<b style=\"color:red\">жирный</b>"));
    mime->setText(QStringLiteral("жирный"));
    QApplication::clipboard()->setMimeData(mime);
    insertion().mnu_PasteNoneFormatClick();
    QCOMPARE(editor_->toPlainText(), QStringLiteral("Начало XжирныйYZ конец"));
    const QTextCursor pasted = editor_->document()->find(QStringLiteral("жирный"));
    QTextCursor inside(editor_->document());
    // Two past the start reads the second pasted character.
    inside.setPosition(pasted.selectionStart() + 2);
    QVERIFY(inside.charFormat().fontItalic());
    QVERIFY(inside.charFormat().fontWeight() != QFont::Bold);
}

void ContentInsertionTest::draggedHandleResizesThePicture_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QByteArray>("goal");
    // The drag takes the width from 30 to 60 pixels, 900 twips. With proportions kept the height
    // goes to 40 pixels, 600 twips; with Shift it stays at 20 pixels, 300 twips.
    QTest::newRow("proportions kept") << Qt::KeyboardModifiers() << QByteArray("\\picwgoal900\\pichgoal600");
    QTest::newRow("Shift frees them")
        << Qt::KeyboardModifiers(Qt::ShiftModifier) << QByteArray("\\picwgoal900\\pichgoal300");
}

// A click puts handles on the picture; dragging the bottom right one 30 pixels to the right doubles
// its width, and the height with it unless Shift is held. The size survives a save and reopen.
void ContentInsertionTest::draggedHandleResizesThePicture() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QByteArray, goal);
    // An empty editor puts the picture at document position 0, the index pictureRect and
    // selectedPicture use.
    editor_->clear();
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString fileName = folder_.filePath(QStringLiteral("p.png"));
    QVERIFY(picture.save(fileName, "PNG"));
    dialogs_.choose(fileName);
    insertion().mnu_ImportFileClick();
    // The editor must be shown and exposed so the picture has a laid-out place on the viewport for
    // the mouse.
    editor_->resize(400, 300);
    editor_->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
    PictureResizer& resizer = editor_->pictureResizer();
    const QRectF shown = resizer.pictureRect(0);
    QCOMPARE(shown.size(), QSizeF(30, 20));
    QWidget* viewport = editor_->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, shown.center().toPoint());
    QCOMPARE(resizer.selectedPicture(), 0);
    const QPoint handle = shown.bottomRight().toPoint();
    const QPoint target = handle + QPoint(30, 0);
    // Each event carries the modifiers, so Shift is held from press to release; the move reports
    // the left button as still down.
    QMouseEvent press(QEvent::MouseButtonPress, handle, viewport->mapToGlobal(handle), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QMouseEvent move(QEvent::MouseMove, target, viewport->mapToGlobal(target), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QMouseEvent release(QEvent::MouseButtonRelease, target, viewport->mapToGlobal(target), Qt::LeftButton,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &move);
    QApplication::sendEvent(viewport, &release);
    // On failure, the first 200 bytes of the record are printed.
    QVERIFY2(roundTrip().contains(goal), roundTrip().left(200).constData());
}

QTEST_MAIN(ContentInsertionTest)
#include "tst_contentinsertion.moc"
