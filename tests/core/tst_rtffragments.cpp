/*
 * Checks the RTF pieces the editor inserts: table fragments for 2 to 10 columns, backslash
 * escaping in text and URL forms, file paths turned into file URLs, and hyperlink fields. The
 * slots are declared in the class and defined below it. Each _data function feeds rows to the test
 * of the same name.
 */
#include "rtf/RtfFragments.h"

#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using namespace scrivora::rtf;

class RtfFragmentsTest : public QObject {
    Q_OBJECT

private slots:
    void tableFragmentsHaveTheirColumns_data();
    void tableFragmentsHaveTheirColumns();
    void backslashesAreEscaped_data();
    void backslashesAreEscaped();
    void fileNamesBecomeUrls_data();
    void fileNamesBecomeUrls();
    void hyperlinkFieldIsBuiltAsSpecified();
    void hyperlinkFieldCannotBreakTheRtf();
};

void RtfFragmentsTest::tableFragmentsHaveTheirColumns_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("rightEdges");
    // Each list holds the \cellx right edges of one table row, and the last edge is 10880 for
    // every column count.
    QTest::newRow("2") << 2 << QList<int>{5386, 10880};
    QTest::newRow("3") << 3 << QList<int>{3554, 7217, 10880};
    QTest::newRow("4") << 4 << QList<int>{2639, 5386, 8133, 10880};
    QTest::newRow("5") << 5 << QList<int>{2089, 4286, 6484, 8682, 10880};
    QTest::newRow("6") << 6 << QList<int>{1724, 3556, 5387, 7218, 9049, 10880};
    QTest::newRow("7") << 7 << QList<int>{1461, 3030, 4600, 6170, 7740, 9310, 10880};
    QTest::newRow("8") << 8 << QList<int>{1265, 2638, 4011, 5384, 6758, 8132, 9506, 10880};
    QTest::newRow("9") << 9 << QList<int>{1112, 2333, 3554, 4775, 5996, 7217, 8438, 9659, 10880};
    QTest::newRow("10") << 10 << QList<int>{990, 2088, 3187, 4286, 5385, 6484, 7583, 8682, 9781, 10880};
}

// Each fragment: ASCII, a paragraph mark first, ten rows of the same definition with the right edges
// of its table, and a closing justified paragraph; its braces balance.
void RtfFragmentsTest::tableFragmentsHaveTheirColumns() {
    QFETCH(int, columns);
    QFETCH(QList<int>, rightEdges);
    const QByteArray fragment = tableFragment(tableResourceName(columns));
    QCOMPARE(tableResourceName(columns), QStringLiteral("rtf_table_%1_10").arg(columns));
    QVERIFY(fragment.startsWith("\\par\r\n"));
    QVERIFY(fragment.endsWith("\\par }"));
    QVERIFY(fragment.contains("\\qj"));
    QVERIFY(std::all_of(fragment.begin(), fragment.end(), [](char c) { return uchar(c) < 0x80; }));
    // Equal brace counts keep the fragment from closing or leaving open a group of the RTF it is
    // inserted into.
    QCOMPARE(fragment.count('{'), fragment.count('}'));
    QCOMPARE(fragment.count("\\row"), 10);
    QCOMPARE(fragment.count("\\trowd\\trgaph108\\trleft-108"), 10);
    // The pattern needs a backslash or CR right after \cell, so \cellx, which is followed by
    // digits, is not counted.
    QCOMPARE(fragment.count("\\cell\\") + fragment.count("\\cell\r"), 10 * columns);
    // Each of the ten rows carries six \brdrcf17 controls.
    QCOMPARE(fragment.count("\\brdrcf17"), 10 * 6);
    QList<int> edges;
    // Reading as Latin-1 loses nothing, because the fragment has already been checked to be pure
    // ASCII.
    const QString text = QString::fromLatin1(fragment);
    // The capture takes the number after each \cellx, with an optional minus sign.
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("\\\\cellx(-?\\d+)")).globalMatch(text))
        edges << match.captured(1).toInt();
    QCOMPARE(edges.size(), 10 * columns);
    // first(columns) is the first row's edges and last(columns) the tenth row's; both must equal
    // rightEdges.
    QCOMPARE(edges.first(columns), rightEdges);
    QCOMPARE(edges.last(columns), rightEdges);
}

void RtfFragmentsTest::backslashesAreEscaped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("url");
    QTest::addColumn<QString>("escaped");
    // In text form a run of n backslashes becomes 2n: one becomes two and two become four.
    QTest::newRow("text: each doubled") << "a\\b\\\\c" << false << "a\\\\b\\\\\\\\c";
    // In URL form a pair becomes eight and a single one becomes two, so the leading pair gives 8
    // and the lone one 2.
    QTest::newRow("url: share path") << "\\\\server\\share" << true << QString(8, u'\\') + "server\\\\share";
    // A run of three is one pair plus one single: 8 + 2 = 10.
    QTest::newRow("url: three in a row") << "a\\\\\\b" << true << "a" + QString(10, u'\\') + "b";
    QTest::newRow("url: none") << "http://example.org/" << true << "http://example.org/";
}

void RtfFragmentsTest::backslashesAreEscaped() {
    QFETCH(QString, text);
    QFETCH(bool, url);
    QFETCH(QString, escaped);
    QCOMPARE(EscapeRTFBackslashes(text, url ? EscapeForm::Url : EscapeForm::Text), escaped);
}

void RtfFragmentsTest::fileNamesBecomeUrls_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    // The backslashes stay, the space becomes %20, and % becomes %25.
    QTest::newRow("drive path") << "C:\\My Docs\\50%.txt"
                                << "file:///C:\\My%20Docs\\50%25.txt";
    QTest::newRow("absolute path") << "/home/ann/a|b c.txt"
                                   << "file:///home/ann/a%7Cb%20c.txt";
    QTest::newRow("letters outside ASCII stay") << "/tmp/Заметки.rtf"
                                                << "file:///tmp/Заметки.rtf";
    QTest::newRow("a fragment mark") << "/home/ann/C# notes.txt"
                                     << "file:///home/ann/C%23%20notes.txt";
    QTest::newRow("a query mark") << "/home/ann/why?.txt"
                                  << "file:///home/ann/why%3F.txt";
}

// Opening the link gives the system the path back.
void RtfFragmentsTest::fileNamesBecomeUrls() {
    QFETCH(QString, path);
    QFETCH(QString, url);
    QCOMPARE(FileNameToURL(path), url);
    // Only paths starting with '/' are checked this way, by round-tripping the URL through QUrl's
    // tolerant mode.
    if (path.startsWith(u'/')) QCOMPARE(QUrl(url, QUrl::TolerantMode).toLocalFile(), path);
}

void RtfFragmentsTest::hyperlinkFieldIsBuiltAsSpecified() {
    // The colour table makes blue colour 1, and the field result is underlined in that colour. The
    // backslash in the link text is doubled.
    QCOMPARE(hyperlinkField(QStringLiteral("http://example.org/"), QStringLiteral("a\\b")),
             QByteArray("{\\colortbl ;\\red0\\green0\\blue255;}{\\fonttbl}{\\field{\\*\\fldinst{HYPERLINK "
                        "\"http://example.org/\"}}{\\fldrslt{\\ul\\cf1 a\\\\b\\cf0\\ul0}}}"));
}

// Braces, quotes and letters outside the 8-bit code page are escaped, so the field stays one group.
void RtfFragmentsTest::hyperlinkFieldCannotBreakTheRtf() {
    const QByteArray field = hyperlinkField(QStringLiteral("http://x/{a}\"b"), QStringLiteral("日本}{"));
    QVERIFY(std::all_of(field.begin(), field.end(), [](char c) { return uchar(c) < 0x80; }));
    QVERIFY(field.contains("\\{a\\}"));
    // The quote in the URL becomes a backslash pair followed by the quote, and the HYPERLINK's own
    // closing quote follows b.
    QVERIFY(field.contains("\\\\\"b\""));
    QVERIFY(field.contains("\\u26085?\\u26412?\\}\\{"));
}

QTEST_APPLESS_MAIN(RtfFragmentsTest)
#include "tst_rtffragments.moc"
