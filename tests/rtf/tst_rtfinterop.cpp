// LibreOffice as an independent RTF reader: what it makes of the RTF we write. Skipped where
// LibreOffice is not installed (scripts/install-deps installs it).
#include "editor/ParagraphAttributes.h"
#include "editor/formatting_fixture.h"
#include "editor/rtf/RecordRtf.h"
#include "rtf/rtf_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

using namespace scrivora::rtf;
using namespace scrivora::rtf::testing;

namespace {

// Three minutes for each conversion; on timeout convert() kills soffice and returns an empty
// string.
constexpr int kConversionTimeoutMs = 180000;

// Holds what keepsOurStructure counts: one bulleted and one numbered list of two items each (four
// li), a table of two rows and three cells (two tr, six td) and one link, after a paragraph of
// Cyrillic, Greek, CJK and an emoji with a bold word.
std::unique_ptr<QTextDocument> noteDocument() {
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"Заметка о главном: "_qs);
    cursor.insertText(u"жирный"_qs, bold);
    // An empty character format ends the bold run, so only "жирный" is bold.
    cursor.insertText(u" αβγ 漢字 😀"_qs, QTextCharFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.insertList(bullets);
    // insertText turns "\n" into a new block, and that block joins the same list, so the list gets
    // two items.
    cursor.insertText(u"яблоко\nгруша"_qs);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setNumberSuffix(u")"_qs);
    // An empty block format takes the new block out of the bulleted list, so the numbered list
    // starts as a separate list.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertList(numbers);
    cursor.insertText(u"first\nsecond"_qs);
    // Likewise takes the block out of the numbered list, so the table is not inserted inside it.
    cursor.insertBlock(QTextBlockFormat());
    QTextTable* table = cursor.insertTable(2, 3);
    // Fills the cells row by row: for i = 4, row 4 / 3 = 1 and column 4 % 3 = 1 get "cell4".
    for (int i = 0; i < 6; ++i)
        table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(u"cell%1"_qs.arg(i));
    // lastCursorPosition lies in the table's last cell, and NextBlock moves to the block after the
    // table, where the link paragraph goes.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(u"https://example.org/x?y=1"_qs);
    cursor.insertText(u"see "_qs);
    cursor.insertText(u"the site"_qs, link);
    // An empty format ends the anchor, so the full stop is not part of the link.
    cursor.insertText(u"."_qs, QTextCharFormat());
    return document;
}

// Words, without the list labels LibreOffice writes into plain text.
QStringList words(const QString& text) {
    // Matches a whole token that is a bullet or a number followed by ")", such as "2)", the labels
    // of noteDocument's numbered list.
    static const QRegularExpression label(u"^(•|\\d+\\))$"_qs);
    // Splitting on any whitespace makes line breaks and spacing irrelevant; punctuation stays
    // attached, so "главном:" is one token on both sides.
    QStringList found = text.split(QRegularExpression(u"\\s+"_qs), Qt::SkipEmptyParts);
    found.removeIf([](const QString& word) { return label.match(word).hasMatch(); });
    return found;
}

}  // namespace

class TestRtfInterop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsOurText();
    void keepsOurStructure();
    void showsEveryFormattingCommand();
    void showsListNumbersAndIndents();
    void showsRaisedLineEndsAndTheDefaultSize();
    void opensLinksWhereTheyPoint();

private:
    // Returns an empty string when the source cannot be written, soffice does not finish in time
    // or its output cannot be read, which is why the tests check isEmpty before comparing.
    QString convert(const QString& name, const QByteArray& rtf, const QString& filter,
                    const QString& extension);

    // Found once; QSKIP in initTestCase skips every test when it is empty.
    QString soffice_;
    // Holds the sources, the converted files and the profile for the whole run.
    QTemporaryDir dir_;
};

void TestRtfInterop::initTestCase() {
    soffice_ = QStandardPaths::findExecutable(u"soffice"_qs);
    if (soffice_.isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
    QVERIFY(dir_.isValid());
}

// Writes `rtf` to the temporary folder and has LibreOffice convert it with its own throw-away profile.
QString TestRtfInterop::convert(const QString& name, const QByteArray& rtf, const QString& filter,
                                const QString& extension) {
    // soffice names its output after the source, so the result is read back from name.extension in
    // the same folder; each test passes its own name.
    const QString source = dir_.filePath(name + u".rtf"_qs);
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size()) return {};
    file.close();
    QProcess soffice;
    // -env:UserInstallation takes a URL, hence the file URL of a profile folder inside the
    // temporary folder.
    soffice.start(soffice_, {u"--headless"_qs,
                             u"-env:UserInstallation="_qs +
                                 QUrl::fromLocalFile(dir_.filePath(u"profile"_qs)).toString(),
                             u"--convert-to"_qs, filter, u"--outdir"_qs, dir_.path(), source});
    if (!soffice.waitForFinished(kConversionTimeoutMs)) {
        soffice.kill();
        return {};
    }
    QFile result(dir_.filePath(name + u'.' + extension));
    if (!result.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(result.readAll());
    // The UTF-8 text export can begin with a byte order mark; dropping it keeps the first word
    // equal to ours.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

void TestRtfInterop::readsOurText() {
    // plainText is this program's own reading of the stored bytes, compared word by word with what
    // soffice reads from them.
    const QByteArray note = saveRecordText(*noteDocument());
    const QString noteText = convert(u"note"_qs, note, u"txt:Text (encoded):UTF8"_qs, u"txt"_qs);
    QVERIFY2(!noteText.isEmpty(), "LibreOffice did not convert the note");
    QCOMPARE(words(noteText), words(plainText(note)));
    // A fixture file loaded and stored again, so soffice reads what the editor writes for RTF from
    // elsewhere.
    const QByteArray record = saveRecordText(*loadedDocument(rtfFixture(u"richedit.rtf"_qs)));
    const QString recordText = convert(u"record"_qs, record, u"txt:Text (encoded):UTF8"_qs, u"txt"_qs);
    QCOMPARE(words(recordText), words(plainText(record)));
}

void TestRtfInterop::keepsOurStructure() {
    const QString html = convert(u"structure"_qs, saveRecordText(*noteDocument()), u"html"_qs, u"html"_qs);
    QVERIFY2(!html.isEmpty(), "LibreOffice did not convert the note");
    QCOMPARE(html.count(u"<table"_qs), 1);
    QCOMPARE(html.count(u"<tr"_qs), 2);
    QCOMPARE(html.count(u"<td"_qs), 6);
    QCOMPARE(html.count(u"<ul"_qs), 1);
    QCOMPARE(html.count(u"<ol"_qs), 1);
    QCOMPARE(html.count(u"<li"_qs), 4);
    QVERIFY(html.contains(u"href=\"https://example.org/x?y=1\""_qs));
    // \s* allows whitespace or a line break between the tag and the word.
    QVERIFY(html.contains(QRegularExpression(u"<b>\\s*жирный\\s*</b>"_qs)));
}

// A note formatted with every command of the formatting tool bars and dialogs, as LibreOffice shows it.
void TestRtfInterop::showsEveryFormattingCommand() {
    scrivora::testing::FormattingHarness h;
    scrivora::testing::formatWithEveryCommand(h);
    // The harness's editor stores the formatted note, and its record bytes are what soffice
    // converts.
    const QString html = convert(u"formatted"_qs, h.editor.recordBytes(), u"html"_qs, u"html"_qs);
    QVERIFY2(!html.isEmpty(), "LibreOffice did not convert the note");
    // `opening` starts an element that holds `text`, perhaps inside further elements it opens.
    const auto shows = [&html](const QString& opening, const QString& text) {
        // The opening tag, then any further opening tags (a "<" not followed by "/"), then the
        // text; a closing tag in between breaks the match. For example "<b><i>bold" matches the
        // bold pair.
        const QString pattern = opening + u"(\\s*<[^/][^>]*>)*\\s*"_qs + text;
        return html.contains(QRegularExpression(pattern));
    };
    // Both halves are regular expressions, so "\\s+" lets soffice break an item's words across
    // lines.
    const std::pair<QString, QString> expected[] = {
        {u"<b>"_qs, u"bold"_qs},
        {u"<i>"_qs, u"italic"_qs},
        {u"<u>"_qs, u"underline"_qs},
        {u"<(strike|s|del)>"_qs, u"strikeout"_qs},
        {u"<sub>"_qs, u"subscript"_qs},
        {u"<sup>"_qs, u"superscript"_qs},
        {u"<font color=\"#cc0000\">"_qs, u"red"_qs},
        {u"<span style=\"background: #ffff00\">"_qs, u"yellow"_qs},
        {u"<font face=\"Times New Roman[^\"]*\">"_qs, u"Serif"_qs},
        {u"<font [^>]*font-size: 18pt\">"_qs, u"sized"_qs},
        {u"<p align=\"center\"[^>]*>"_qs, u"Centred"_qs},
        {u"<p align=\"right\"[^>]*>"_qs, u"Right"_qs},
        {u"<p align=\"justify\"[^>]*>"_qs, u"Justified"_qs},
        {u"<p style=\"line-height: 150%; margin-left: [^;]+in; margin-right: 0.33in; margin-top: 0.08in; "
         "margin-bottom: 0.17in\">"_qs,
         u"Indented"_qs},
        {u"<ul>\\s*<li>"_qs, u"Bullet\\s+item"_qs},
        {u"<ol>\\s*<li>"_qs, u"Arabic\\s+item"_qs},
        {u"<ol type=\"a\">\\s*<li>"_qs, u"Letter\\s+item"_qs},
        {u"<ol type=\"A\">\\s*<li>"_qs, u"Capital\\s+item"_qs},
        {u"<ol type=\"i\">\\s*<li>"_qs, u"Roman\\s+item"_qs},
        {u"<ol type=\"I\">\\s*<li>"_qs, u"Capital\\s+roman item"_qs},
    };
    for (const auto& [opening, text] : expected) QVERIFY2(shows(opening, text), qPrintable(opening + text));
}

// Every numbering kind with every numbering style and a start other than 1, as LibreOffice numbers
// them in plain text; and a paragraph whose first line starts right of its other lines.
void TestRtfInterop::showsListNumbersAndIndents() {
    using P = scrivora::ParagraphAttributes;
    struct Row {
        int numbering;
        int style;
        int start;
        const char* label;
    };
    // Each label is the numbering's first number in its style: LowerLetters starting at 3 with
    // Parenthesis is "c)", UpperRoman starting at 9 is "IX)".
    const Row rows[] = {
        {P::Bullet, P::Period, 1, "•"},
        {P::ArabicNumbers, P::Period, 1, "1."},
        {P::ArabicNumbers, P::Plain, 7, "7"},
        {P::LowerLetters, P::Parenthesis, 3, "c)"},
        {P::UpperLetters, P::Enclosed, 2, "(B)"},
        {P::LowerRoman, P::Period, 4, "iv."},
        {P::UpperRoman, P::Parenthesis, 9, "IX)"},
        {P::UpperRoman, P::Enclosed, 1, "(I)"},
    };
    scrivora::testing::FormattingHarness h;
    QStringList lines;
    // Every item follows a separator line, so no two numbered items are adjacent.
    for (size_t i = 0; i < std::size(rows); ++i) lines << u"Separator%1"_qs.arg(i) << u"Item%1"_qs.arg(i);
    lines << u"Hanging"_qs;
    h.editor.setPlainText(lines.join(u'\n'));
    for (size_t i = 0; i < std::size(rows); ++i) {
        h.selectText(u"Item%1"_qs.arg(i));
        P p(h.editor);
        p.setNumbering(rows[i].numbering);
        p.setNumberingStart(rows[i].start);
        p.setNumberingStyle(rows[i].style);
    }
    h.selectText(u"Hanging"_qs);
    // The HTML check below expects margin-left 0.5in (36 points) and text-indent 0.25in (18
    // points) from these two values.
    P(h.editor).setLeftIndent(-18);
    P(h.editor).setFirstIndent(54);
    // The same RTF is converted twice: to text for the labels and to HTML for the indent.
    const QByteArray rtf = h.editor.recordBytes();

    const QString text = convert(u"numbers"_qs, rtf, u"txt:Text (encoded):UTF8"_qs, u"txt"_qs);
    QVERIFY2(!text.isEmpty(), "LibreOffice did not convert the note");
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Escaped because labels such as "(B)" and "1." hold regular-expression characters; with
        // MultilineOption the line must hold only the label, whitespace and the item.
        const QString item =
            QRegularExpression::escape(QString::fromUtf8(rows[i].label)) + u"\\s+Item%1"_qs.arg(i);
        QVERIFY2(text.contains(
                     QRegularExpression(u"^\\s*"_qs + item + u"$"_qs, QRegularExpression::MultilineOption)),
                 qPrintable(item + u" in\n"_qs + text));
    }
    const QString html = convert(u"indents"_qs, rtf, u"html"_qs, u"html"_qs);
    QVERIFY(html.contains(QRegularExpression(
        u"<p style=\"[^\"]*margin-left: 0.5in; text-indent: 0.25in;[^\"]*\">(\\s*<[^/][^>]*>)*\\s*Hanging"_qs)));
}

// Superscript that runs to a paragraph's end, at the editor's default size of 10 points: LibreOffice
// keeps the raised word and the paragraph after it, and shows the text at 10 points, not its own 12.
void TestRtfInterop::showsRaisedLineEndsAndTheDefaultSize() {
    QTextDocument document;
    // A default of 10 points lets the test tell the stored size from soffice's own 12.
    document.setDefaultFont(QFont(u"DejaVu Sans"_qs, 10));
    QTextCursor cursor(&document);
    QTextCharFormat raised;
    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(u"Alpha "_qs);
    // The raised run is the last text of its paragraph, which is the case under test.
    cursor.insertText(u"zeta"_qs, raised);
    cursor.insertBlock();
    // An empty format keeps the second paragraph from inheriting the superscript.
    cursor.insertText(u"Second paragraph"_qs, QTextCharFormat());
    const QString html = convert(u"raised"_qs, saveRecordText(document), u"html"_qs, u"html"_qs);
    QVERIFY2(!html.isEmpty(), "LibreOffice did not convert the note");
    QCOMPARE(html.count(u"<p"_qs), 2);
    const auto shows = [&html](const QString& opening, const QString& text) {
        return html.contains(QRegularExpression(opening + u"(\\s*<[^/][^>]*>)*\\s*"_qs + text));
    };
    QVERIFY2(shows(u"<sup>"_qs, u"zeta"_qs), qPrintable(html));
    QVERIFY2(shows(u"<font [^>]*font-size: 10pt\">"_qs, u"Alpha"_qs), qPrintable(html));
    QVERIFY2(shows(u"<font [^>]*font-size: 10pt\">"_qs, u"Second\\s+paragraph"_qs), qPrintable(html));
}

// A link to a Windows file, stored by the editor, is a link to that same file in LibreOffice.
void TestRtfInterop::opensLinksWhereTheyPoint() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat link;
    link.setAnchor(true);
    // A raw string keeps the backslashes literal; the href must come back as exactly this path.
    link.setAnchorHref(uR"(C:\dir\f.txt)"_qs);
    cursor.insertText(u"file"_qs, link);
    const QString html = convert(u"links"_qs, saveRecordText(document), u"html"_qs, u"html"_qs);
    QVERIFY2(!html.isEmpty(), "LibreOffice did not convert the note");
    QVERIFY2(html.contains(uR"(href="C:\dir\f.txt")"_qs), qPrintable(html));
}

QTEST_MAIN(TestRtfInterop)
#include "tst_rtfinterop.moc"
