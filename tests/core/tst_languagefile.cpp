/*
 * Tests LanguageFile::parse, which reads an XML language file into entries of key, selector and
 * optional text, and lookUp, which returns text by key and optional selector. The entries rows
 * show that attributes are read by position, not name, and that a fault keeps the entries already
 * read while setting the error. Other tests cover text that holds child elements, which has no
 * plain text and makes textOf throw, and bytes decoded by the encoding the XML declaration names.
 */
#include "codepage/CodePage.h"
#include "language/LanguageFile.h"

#include <QTest>

using namespace scrivora;

class LanguageFileTest : public QObject {
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void textThatIsNoPlainText();
    void declaredEncoding();
    void lookUp_data();
    void lookUp();
};

void LanguageFileTest::entries_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("failed");
    // The first attribute becomes the key and the second the selector whatever their names; a
    // third is ignored, CDATA is kept literally and an empty element gives empty text.
    QTest::newRow("names are not read, only positions")
        << QByteArray(
               "<?xml version=\"1.0\"?><any><a x=\"mnu_Open\" y=\"Caption\">Open</a>\n  "
               "<b p=\"string0047\" q=\"\" r=\"extra\"><![CDATA[Exit <now>?]]></b><c k=\"e\" s=\"\"/></any>")
        << QStringList{"mnu_Open|Caption|Open", "string0047||Exit <now>?", "e||"} << false;
    QTest::newRow("empty root") << QByteArray("<root/>") << QStringList() << false;
    // An entry without a second attribute sets the error and ends the reading: the entries before
    // it stay, those after it are dropped.
    QTest::newRow("third entry with one attribute keeps the first two")
        << QByteArray(
               "<r><e k=\"a\" s=\"\">1</e><e k=\"b\" s=\"\">2</e><e k=\"c\">3</e><e k=\"d\" s=\"\">4</e></r>")
        << QStringList{"a||1", "b||2"} << true;
    // A comment among the entries also counts as a fault, though the entry before it is kept.
    QTest::newRow("a comment among the entries")
        << QByteArray("<r><e k=\"a\" s=\"\">1</e><!-- note --></r>") << QStringList{"a||1"} << true;
    QTest::newRow("not well-formed") << QByteArray("<r><e k=\"a\" s=\"\">1</r>") << QStringList() << true;
    // The character reference is read as a carriage return, and blanks at both ends of the text
    // are kept.
    QTest::newRow("character reference for a carriage return, blanks kept")
        << QByteArray("<r><e k=\"a\" s=\"\"> one&#13;two </e></r>") << QStringList{"a|| one\rtwo "} << false;
}

void LanguageFileTest::entries() {
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, entries);
    QFETCH(bool, failed);
    const LanguageFile file = LanguageFile::parse(xml);
    QStringList read;
    for (const LanguageEntry& entry : file.entries())
        read << entry.key + QLatin1Char('|') + entry.selector + QLatin1Char('|') + entry.text.value_or("?");
    QCOMPARE(read, entries);
    QCOMPARE(file.error().has_value(), failed);
}

void LanguageFileTest::textThatIsNoPlainText() {
    const LanguageFile file = LanguageFile::parse("<r><e k=\"a\" s=\"\">x<b/>y</e></r>");
    QVERIFY(!file.error());
    // Text holding a child element has no plain text: textOf throws for it and lookUp gives an
    // empty string.
    QVERIFY(!file.entries().first().text);
    QVERIFY_THROWS_EXCEPTION(LanguageFileError, LanguageFile::textOf(file.entries().first()));
    QCOMPARE(file.lookUp(QStringLiteral("a")), QString());
}

void LanguageFileTest::declaredEncoding() {
    // The text is encoded as windows-1251, not UTF-8, so the result matches only if parse honours
    // the encoding the declaration names.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r><e k=\"a\" s=\"\">" +
                           CodePage::windows1251().encode(QStringLiteral("Привет")) + "</e></r>";
    QCOMPARE(LanguageFile::parse(xml).lookUp(QStringLiteral("a")), QStringLiteral("Привет"));
}

void LanguageFileTest::lookUp_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("prop");
    QTest::addColumn<QString>("text");
    // With an empty selector the first entry of the key is found, here the one with selector
    // "Hint"; the selector "Title" does not match "title", and the key "STRING0047" does not match
    // "string0047", so both give an empty string.
    QTest::newRow("first entry of the key, whatever its selector") << "LeftAlignment"
                                                                   << ""
                                                                   << "hint";
    QTest::newRow("selector narrows the match") << "LeftAlignment"
                                                << "Caption"
                                                << "caption";
    QTest::newRow("selector compared with case") << "SaveDialog"
                                                 << "Title"
                                                 << "";
    QTest::newRow("key compared with case") << "STRING0047"
                                            << ""
                                            << "";
    QTest::newRow("missing key") << "string0001"
                                 << ""
                                 << "";
}

void LanguageFileTest::lookUp() {
    QFETCH(QString, id);
    QFETCH(QString, prop);
    QFETCH(QString, text);
    const LanguageFile file = LanguageFile::parse(
        "<r><e k=\"LeftAlignment\" s=\"Hint\">hint</e><e k=\"LeftAlignment\" s=\"Caption\">caption</e>"
        "<e k=\"SaveDialog\" s=\"title\">Save</e><e k=\"string0047\" s=\"\">Exit?</e></r>");
    QCOMPARE(file.lookUp(id, prop), text);
}

QTEST_GUILESS_MAIN(LanguageFileTest)
#include "tst_languagefile.moc"
