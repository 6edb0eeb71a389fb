// Plain text straight from RTF tokens: what a reader sees, without building a document.
#include "rtf/RtfPlainText.h"
#include "rtf/RtfTokenizer.h"
#include "rtf/rtf_fixture.h"

#include <QtTest>

using namespace scrivora::rtf;

// Each private slot runs as one test; a slot whose name ends in _data fills the table of rows for
// the slot of the same name without that suffix.
class TestRtfPlainText : public QObject {
    Q_OBJECT

private slots:
    void recognisesRtf_data();
    void recognisesRtf();
    void extractsText_data();
    void extractsText();
    void decodesPlainRecords();
    void tokenizesControlWords();
    void extractsFixtures_data();
    void extractsFixtures();
};

void TestRtfPlainText::recognisesRtf_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rtf");
    // Only bytes that begin exactly with "{\rtf" count as RTF. A missing version number still
    // counts, while a leading space, another group word or empty input does not.
    QTest::newRow("rich edit") << QByteArray("{\\rtf1\\ansi text}") << true;
    QTest::newRow("no version") << QByteArray("{\\rtf") << true;
    QTest::newRow("plain") << QByteArray("just text") << false;
    QTest::newRow("leading space") << QByteArray(" {\\rtf1 x}") << false;
    QTest::newRow("other group") << QByteArray("{\\pict}") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRtfPlainText::recognisesRtf() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rtf);
    QCOMPARE(isRtf(bytes), rtf);
}

void TestRtfPlainText::extractsText_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // The expected string is what these \'xx bytes give under the code page named by \ansicpg, so
    // each escaped byte is decoded through the document's code page, not taken as Latin-1.
    QTest::newRow("ansi code page") << QByteArray(
                                           "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
                                    << u"Привет"_qs;
    // Each \fN switch makes the next \'xx byte decode under that font's \fcharset, so the same
    // byte value gives different letters. \plain resets the font, and the last \'e0 gives the same
    // "а" as the first.
    QTest::newRow("font charsets")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset161 "
               "B;}{\\f2\\fcharset0 C;}"
               "{\\f3\\fcharset238 D;}}\\f0\\'e0\\f1\\'e1\\f2\\'e9\\f3\\'b9\\plain\\'e0}")
        << u"аαéąа"_qs;
    // The byte before \ansicpg1251 decodes under the default code page and the same byte after it
    // under 1251, so a code page applies from where it stands onward, not to the whole record.
    QTest::newRow("code page after text")
        << QByteArray("{\\rtf1\\deff-2\\'e0\\ansicpg1251\\'e0}") << u"àа"_qs;
    QTest::newRow("unicode with fallback") << QByteArray("{\\rtf1\\uc1\\u8212\\'97 x\\u1071?}") << u"— xЯ"_qs;
    // With the default of one fallback character, only the "?" is skipped, not the rest of the
    // text run, so the space and "b" stay.
    QTest::newRow("fallback in a text run") << QByteArray("{\\rtf1\\u945? \\u946?b}") << u"α βb"_qs;
    QTest::newRow("two fallback bytes") << QByteArray("{\\rtf1\\uc2\\u1071\\'df\\'df x}") << u"Я x"_qs;
    QTest::newRow("no fallback") << QByteArray("{\\rtf1\\uc0\\u1071 x}") << u"Яx"_qs;
    QTest::newRow("fallback ends with group") << QByteArray("{\\rtf1\\uc3\\u1071{ab}c}") << u"Яabc"_qs;
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << u"😀"_qs;
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 a\\v b\\v0 c{\\v d}e}") << u"ace"_qs;
    // Numbers come from the \pntext groups. After the second \pard no \pn numbering is active, so
    // the "3." of the \listtext group is dropped.
    QTest::newRow("list numbers")
        << QByteArray(
               "{\\rtf1\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}one\\par{\\pntext 2.\\tab}two\\par"
               "\\pard{\\listtext 3.\\tab}three}")
        << u"1. one\n2. two\nthree"_qs;
    // With a list table, a \listtext number is kept when \ls names an override that exists. Level
    // 0 keeps "a.", the level with \levelnfc23 shows a bullet instead of its "o", and \ls2, which
    // no override defines, drops "9.".
    QTest::newRow("list table numbers")
        << QByteArray(
               "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0}{\\listlevel\\levelnfc23}\\listid7}}"
               "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
               "{\\listtext\\pard\\plain{\\f0 a}{\\f0 .}\\tab}\\pard\\ls1 one\\par"
               "{\\listtext o\\tab}\\pard\\ls1\\ilvl1 two\\par{\\listtext 9.\\tab}\\pard\\ls2 three}")
        << u"a. one\n\u2022 two\nthree"_qs;
    QTest::newRow("bullet of a symbol font")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\pntext\\f1\\'b7\\tab}"
               "{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}one\\par{\\listtext\\u-3913 ?\\tab}two}")
        << u"\u2022 one\n\u2022 two"_qs;
    // \pc and \pca select DOS code pages 437 and 850, so the same three bytes decode differently
    // in these two rows.
    QTest::newRow("DOS code page 437") << QByteArray("{\\rtf1\\pc \\'f1\\'f2\\'f3}") << u"±≥≤"_qs;
    QTest::newRow("DOS code page 850") << QByteArray("{\\rtf1\\pca \\'f1\\'f2\\'f3}") << u"±‗¾"_qs;
    // 300 opening braces nest past the group limit named by the row. The ignorable \* destination
    // and the picture are still dropped there, while the field result "b" is kept.
    QTest::newRow("ignorable destination deeper than the group limit")
        << "{\\rtf1 a" + QByteArray(300, '{') + "{\\*\\htmltag84 <SPAN>}{\\pict 0a}{\\fldrslt b}" +
               QByteArray(300, '}') + "c}"
        << u"abc"_qs;
    // The object's group is never closed, yet the text of its \result is kept, and the \par and
    // the text after it still come out.
    QTest::newRow("object left open")
        << QByteArray(
               "{\\rtf1 a{\\object\\objemb{\\*\\objclass Equation.3}{\\*\\objdata 0102}{\\result b}"
               "\\par{\\insrsid1 text after}")
        << u"ab\ntext after"_qs;
    // The space inside the group before \fonttbl is kept as text, while the font table itself is
    // skipped.
    QTest::newRow("space before a destination")
        << QByteArray("{\\rtf1 a{ \\fonttbl{\\f0 Times;}}b}") << u"a b"_qs;
    // The font's \cpg65001 wins over its \fcharset128, so the six escaped bytes are read as two
    // UTF-8 characters.
    QTest::newRow("UTF-8 of the default font")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128\\cpg65001 A;}}\r\n"
               "\\'e4\\'b8\\'ad\\'e5\\'9c\\'8b\r\n}")
        << u"中國"_qs;
    // The \'84\'68 pair has no character in the code page and is dropped as a whole. Because of
    // that, the following \'a4\'a4 pair still lines up.
    QTest::newRow("Big5 pair the code page lacks")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f5\\fcharset136 MingLiu;}}\\f5 Hello \\'84\\'68\\'a4\\'a4}")
        << u"Hello 中"_qs;
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b\\par\\par c\\par}") << u"a\nb\n\nc"_qs;
    QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << u"a\nb\tc"_qs;
    QTest::newRow("backslash line end") << QByteArray("{\\rtf1 a\\\nb}") << u"a\nb"_qs;
    // A cell ends with a tab and a row with a line break, but the last cell of a row adds no tab.
    // The empty-cells row gives "\t\tx" by the same rule.
    QTest::newRow("table") << QByteArray(
                                  "{\\rtf1\\trowd\\cellx1\\cellx2\\pard\\intbl a\\cell b\\cell\\row"
                                  "\\trowd\\cellx1\\cellx2\\intbl c\\cell d\\cell\\row\\pard after\\par}")
                           << u"a\tb\nc\td\nafter"_qs;
    QTest::newRow("empty cells")
        << QByteArray("{\\rtf1\\trowd\\cellx1\\cellx2\\cellx3\\pard\\intbl\\cell\\cell x\\cell\\row}")
        << u"\t\tx"_qs;
    // Only the field result shows; the HYPERLINK instruction and its target give no text.
    QTest::newRow("hyperlink")
        << QByteArray(
               "{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"http://a.b\"}}{\\fldrslt{\\ul here}}} now}")
        << u"see here now"_qs;
    QTest::newRow("picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47}b}") << u"ab"_qs;
    // \bin4 takes the next four raw bytes, "}{\}", so those braces and that backslash open and
    // close nothing.
    QTest::newRow("binary picture data") << QByteArray("{\\rtf1 a{\\pict\\bin4 }{\\}}b}") << u"ab"_qs;
    // \~ gives U+00A0, \- gives U+00AD and \_ gives U+2011, next to the named quote, dash and
    // space words.
    QTest::newRow("special characters")
        << QByteArray(
               "{\\rtf1 "
               "\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\-\\_\\emspace\\enspace}")
        << u"—–•‘’“”\u00A0\u00AD\u2011\u2003\u2002"_qs;
    QTest::newRow("escaped symbols") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << u"{x}\\"_qs;
    // Each of these destinations is skipped whether or not it is marked with \*.
    QTest::newRow("skipped destinations")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1;}{\\stylesheet{\\s0 "
               "Normal;}}{\\info{\\title t}}"
               "{\\*\\unknown u}{\\header h}shown}")
        << u"shown"_qs;
    QTest::newRow("shape picture and fallback")
        << QByteArray("{\\rtf1{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict{\\pict\\wmetafile8 00}}x}")
        << u"x"_qs;
    QTest::newRow("unicode alternative") << QByteArray("{\\rtf1{\\upr{ansi}{\\*\\ud{uni}}}}") << u"uni"_qs;
    QTest::newRow("nested table flattened") << QByteArray(
                                                   "{\\rtf1\\pard\\intbl a\\par\\itap2 b\\nestcell "
                                                   "c\\nestcell{\\*\\nesttableprops\\trowd\\cellx1\\nestrow}"
                                                   "{\\nonesttables\\par}\\itap1\\cell\\row}")
                                            << u"a\nb\tc\t\n"_qs;
    // The "c" written inside the nested table's property group still counts as cell text.
    QTest::newRow("nested table cell in its properties")
        << QByteArray(
               "{\\rtf1\\pard\\intbl a\\par\\itap2 b\\nestcell{\\*\\nesttableprops\\trowd\\cellx1 c"
               "\\nestcell\\nestrow}{\\nonesttables\\par}\\itap1\\cell\\row}")
        << u"a\nb\tc\t\n"_qs;
    // The text under \v is hidden, but its \par still breaks the line.
    QTest::newRow("hidden paragraph mark") << QByteArray("{\\rtf1 a{\\v b\\par}c}") << u"a\nc"_qs;
    QTest::newRow("control characters") << QByteArray("{\\rtf1 a\\par\\'01\\u10 \x02}") << u"a"_qs;
    QTest::newRow("unicode line separator") << QByteArray("{\\rtf1 a\\u8232?b}") << u"a\nb"_qs;
    QTest::newRow("escaped font name end")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fcharset204 A\\'3b\\fcharset161 B;}\\f0\\'e0}") << u"а"_qs;
    QTest::newRow("text longer than its record")
        << "{\\rtf1 " + QByteArray(5000, 'x') + "\\cell\\row y}" << QString(5000, u'x') + u"\ny"_qs;
    // Bytes after the brace that closes the document are ignored.
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}b") << u"a"_qs;
    // A document with no closing brace still yields all of its text.
    QTest::newRow("unclosed") << QByteArray("{\\rtf1 a\\par b") << u"a\nb"_qs;
}

void TestRtfPlainText::extractsText() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(plainText(rtf), text);
}

void TestRtfPlainText::decodesPlainRecords() {
    // Input that does not start an RTF document is read as plain text. CRLF, LF and a lone CR each
    // end a line, and the high bytes decode as the Cyrillic of the expected string.
    QCOMPARE(plainText("line1\r\nline2\n\xe0\xe1\rx"), u"line1\nline2\nаб\nx"_qs);
    // Empty input gives a null QString.
    QCOMPARE(plainText(""), QString());
}

void TestRtfPlainText::tokenizesControlWords() {
    // After "\bin3 " the raw bytes are "{}\", and the next backslash starts \par.
    RtfTokenizer tokenizer("\\fs-20x\\b \\'e0\\'E1\\bin3 {}\\\\par99999999999999 \\*");
    RtfToken token = tokenizer.next();
    // A negative parameter keeps its sign, and the "x" after it comes as a separate text token.
    QCOMPARE(token.bytes, QByteArrayView("fs"));
    QCOMPARE(token.parameter, -20);
    QCOMPARE(tokenizer.next().bytes, QByteArrayView("x"));
    token = tokenizer.next();
    // The space after \b is only its delimiter, so there is no parameter and no text token for it.
    QVERIFY(token.kind == RtfToken::Kind::ControlWord && !token.hasParameter);
    token = tokenizer.next();
    // Consecutive \'xx escapes come as one token whose parameter is their count. Hex digits are
    // accepted in either case.
    QVERIFY(token.kind == RtfToken::Kind::HexBytes && token.parameter == 2);
    QCOMPARE(token.hexByte(0), 0xe0);
    QCOMPARE(token.hexByte(1), 0xe1);
    token = tokenizer.next();
    // \bin3 takes the next three bytes raw, so "{}\" is data, not group or control syntax.
    QVERIFY(token.kind == RtfToken::Kind::Binary && token.bytes == QByteArrayView("{}\\"));
    token = tokenizer.next();
    QCOMPARE(token.bytes, QByteArrayView("par"));
    // A parameter too large for int is clamped to its maximum instead of wrapping around.
    QCOMPARE(token.parameter, std::numeric_limits<int>::max());
    token = tokenizer.next();
    QVERIFY(token.kind == RtfToken::Kind::ControlSymbol && token.parameter == '*');
    QVERIFY(tokenizer.next().kind == RtfToken::Kind::End);
}

void TestRtfPlainText::extractsFixtures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("rich edit")
        << u"richedit.rtf"_qs
        << u"Привет, мир! курсив подчёркнутый красный фон\nαβγ € 😀 x2 code\n• первый\n• второй\n"
           "1) one\n2) two\nячейка 1\t2\t3\n4\t5\t6\nссылка\n\n\nshown"_qs;
    QTest::newRow("libreoffice")
        << u"libreoffice_mixed.rtf"_qs
        << u"Заголовок первый\nОбычный текст с жирным, курсивом и подчёркнутым "
           u"словами. Greek: αβγ. CJK: 漢字.\n"
           "Lists\n• Bullet one\n• Bullet two\n• Nested bullet\n1. First\n2. Second\na. Sub a\n"
           "b. Sub b\n3. Third\nI. Roman one\nII. Roman two\n"
           "Table\nA1\tB1\tC1\nA2\tB2\tC2\nLink: Example site end.\nImage: "_qs;
}

void TestRtfPlainText::extractsFixtures() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    // rtfFixture returns the bytes of the named fixture file. The whole file must reduce to the
    // expected text, including its trailing empty lines.
    QCOMPARE(plainText(testing::rtfFixture(file)), text);
}

QTEST_MAIN(TestRtfPlainText)
#include "tst_rtfplaintext.moc"
