/*
 * Checks the CodePage tables and lookups: round trips through windows-1251 for ASCII and Cyrillic
 * text, replacement of characters the page lacks, the markers for undefined bytes and unmapped
 * characters, lookup by name and by number, and code pages served through iconv, double-byte ones
 * included. Lookups hand out shared objects, so tests compare pointers.
 */
#include "codepage/CodePage.h"

#include <QTest>

using namespace scrivora;

class CodePageTest : public QObject {
    Q_OBJECT

private slots:
    void windows1251_data();
    void windows1251();
    void replacement_data();
    void replacement();
    void undefinedByte();
    void byName_data();
    void byName();
    void byNumber();
    void codePagesFromIconv_data();
    void codePagesFromIconv();
};

// Each row must map both ways, text to bytes and back, through the one shared windows-1251 page.
void CodePageTest::windows1251_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Hello, 1!") << QByteArray("Hello, 1!");
    QTest::newRow("cyrillic") << QStringLiteral("Привет") << QByteArray::fromHex("cff0e8e2e5f2");
    QTest::newRow("yo, euro, numero") << QStringLiteral("Ёё€№") << QByteArray::fromHex("a8b888b9");
    QTest::newRow("whole lower-case alphabet run")
        << QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя")
        << QByteArray::fromHex("e0e1e2e3e4e5b8e6e7e8e9eaebecedeeeff0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
}

void CodePageTest::windows1251() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const CodePage& page = CodePage::windows1251();
    QCOMPARE(page.encode(text), bytes);
    QCOMPARE(page.decode(bytes), text);
}

void CodePageTest::replacement_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("replacement");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("check mark") << QStringLiteral("a✓b") << '?' << QByteArray("a?b");
    // The replacement byte is the caller's choice.
    QTest::newRow("greek, own replacement") << QStringLiteral("Ωx") << '*' << QByteArray("*x");
    // One replacement per UTF-16 unit, so a character outside the basic plane gives two.
    QTest::newRow("surrogate pair, one per unit") << QStringLiteral("😀") << '?' << QByteArray("??");
    // Only the check mark is replaced; the Cyrillic letters and the euro sign are in the page.
    QTest::newRow("mixed") << QStringLiteral("ключ€✓") << '?' << QByteArray::fromHex("eaebfef7883f");
}

void CodePageTest::replacement() {
    QFETCH(QString, text);
    QFETCH(char, replacement);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CodePage::windows1251().encode(text, replacement), bytes);
}

void CodePageTest::undefinedByte() {
    const CodePage& page = CodePage::windows1251();
    // A byte the page leaves undefined decodes to U+FFFD.
    QCOMPARE(page.decode(QByteArray("\x98")), QString(QChar(0xFFFD)));
    // fromUnicode gives -1 for a character the page lacks, else that character's byte.
    QCOMPARE(page.fromUnicode(u'✓'), -1);
    QCOMPARE(page.fromUnicode(u'я'), 0xFF);
}

void CodePageTest::byName_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("number");  // 0: no such code page
    // Rows mix letter case and the windows-, CP and x-cp forms for the same page.
    QTest::newRow("windows-1251") << QByteArray("windows-1251") << 1251;
    QTest::newRow("CP1251") << QByteArray("CP1251") << 1251;
    QTest::newRow("x-cp1251") << QByteArray("x-cp1251") << 1251;
    QTest::newRow("Windows-1252") << QByteArray("Windows-1252") << 1252;
    QTest::newRow("tis-620") << QByteArray("TIS-620") << 874;
    // Pages the lookup does not hold, UTF-8 included, and malformed or empty names give null.
    QTest::newRow("koi8-r") << QByteArray("koi8-r") << 0;
    QTest::newRow("utf-8") << QByteArray("utf-8") << 0;
    QTest::newRow("number not ours") << QByteArray("windows-1259") << 0;
    QTest::newRow("trailing letter") << QByteArray("cp1251x") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void CodePageTest::byName() {
    QFETCH(QByteArray, name);
    QFETCH(int, number);
    const CodePage* page = CodePage::byName(name.toStdString());
    if (number == 0) {
        QCOMPARE(page, nullptr);
        return;
    }
    QVERIFY(page);
    QCOMPARE(page->number(), number);
}

void CodePageTest::byNumber() {
    // The very object windows1251() returns, not a copy.
    QCOMPARE(CodePage::byNumber(1251), &CodePage::windows1251());
    // Numbers without a page, 0 among them, give null.
    QCOMPARE(CodePage::byNumber(4242), nullptr);
    QCOMPARE(CodePage::byNumber(70000), nullptr);
    QCOMPARE(CodePage::byNumber(0), nullptr);
}

// The code pages of East Asian and Mac writers come from iconv rather than tables of our own.
void CodePageTest::codePagesFromIconv_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("doubleByte");
    // The last column is what isDoubleByte must report.
    QTest::newRow("Japanese, Shift-JIS") << 932 << QByteArray("A\x82\xa0\x83\x65") << u"Aあテ"_qs << true;
    QTest::newRow("Chinese, GBK") << 936 << QByteArray("\xd6\xd0\xce\xc4") << u"中文"_qs << true;
    QTest::newRow("Korean") << 949 << QByteArray("\xc7\xd1\xb1\xdb") << u"한글"_qs << true;
    QTest::newRow("Chinese, Big5") << 950 << QByteArray("\xa4\xa4\xa4\xe5") << u"中文"_qs << true;
    QTest::newRow("Mac Roman") << 10000 << QByteArray("caf\x8e") << u"café"_qs << false;
    QTest::newRow("Mac Cyrillic") << 10007 << QByteArray("\x80\xe0") << u"Аа"_qs << false;
    QTest::newRow("DOS Cyrillic") << 866 << QByteArray("\x80\xa0") << u"Аа"_qs << false;
    // A lead byte at the end with no trail byte decodes to U+FFFD.
    QTest::newRow("lead byte without its trail") << 932 << QByteArray("a\x82") << u"a\xFFFD"_qs << true;
}

void CodePageTest::codePagesFromIconv() {
    QFETCH(int, number);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, doubleByte);
    const CodePage* page = CodePage::byNumber(number);
    QVERIFY(page);
    QCOMPARE(page->number(), number);
    QCOMPARE(page->isDoubleByte(), doubleByte);
    QCOMPARE(page->decode(bytes), text);
    // A second lookup gives the same pointer, so each page is made once and kept.
    QCOMPARE(CodePage::byNumber(number), page);
}

QTEST_GUILESS_MAIN(CodePageTest)
#include "tst_codepage.moc"
