// Record text can be anything: garbage from a wrong password, records cut short, hostile nesting and
// numbers. None of it may crash, hang or take more than linear time.
#include "editor/rtf/RecordRtf.h"
#include "rtf/rtf_fixture.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QtTest>

using namespace scrivora::rtf;
using namespace scrivora::rtf::testing;

namespace {

// Generous enough for a sanitizer build on a slow machine; a quadratic path would still blow it.
constexpr qint64 kTimeLimitMs = 30000;
// A fuzz finding is a few kilobytes: seconds, even under the sanitizers, mean a slow path is back.
constexpr qint64 kFindingTimeLimitMs = 10000;

QByteArray randomBytes(quint32 seed, qsizetype size, QByteArrayView alphabet) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) {
        byte = alphabet.isEmpty() ? char(random.bounded(256))
                                  : alphabet[random.bounded(static_cast<int>(alphabet.size()))];
    }
    return bytes;
}

// Reads, extracts and writes `bytes`; the text that was read is returned.
QString survive(const QByteArray& bytes) {
    QElapsedTimer timer;
    timer.start();
    const auto document = loadedDocument(bytes);
    const QString extracted = plainText(bytes);
    const QByteArray written = saveRecordText(*document);
    loadedDocument(written);
    if (timer.elapsed() > kTimeLimitMs) qWarning("took %lld ms", timer.elapsed());
    return document->toRawText() + u'|' + extracted;
}

}  // namespace

class TestRtfRobustness : public QObject {
    Q_OBJECT

private slots:
    void survivesGarbage_data();
    void survivesGarbage();
    void showsTruncatedRecords();
    void showsUnbalancedGroups_data();
    void showsUnbalancedGroups();
    void flattensDeepNesting();
    void survivesHugeBinaryCounts_data();
    void survivesHugeBinaryCounts();
    void clampsOverlongNumbers();
    void boundsTableGrowth();
    void staysLinearInAnEditor();
    void survivesFuzzFindings_data();
    void survivesFuzzFindings();
};

void TestRtfRobustness::survivesGarbage_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray rtfAlphabet = "{}\\\\\\'*abcfinprstuvx0123456789- ;\"\n";
    for (quint32 seed = 1; seed <= 4; ++seed) {
        QTest::addRow("random %u", seed) << randomBytes(seed, 1 << 16, {});
        QTest::addRow("random rtf %u", seed) << "{\\rtf1" + randomBytes(seed, 1 << 16, {});
        QTest::addRow("rtf alphabet %u", seed) << "{\\rtf1" + randomBytes(seed, 1 << 16, rtfAlphabet);
    }
    QTest::newRow("skipped group of escapes")
        << "{\\rtf1{\\*\\skip" + QByteArray("\\a\\{{").repeated(100000) + "}x}";
}

void TestRtfRobustness::survivesGarbage() {
    QFETCH(QByteArray, bytes);
    QElapsedTimer timer;
    timer.start();
    survive(bytes);
    QVERIFY(timer.elapsed() < kTimeLimitMs);
}

void TestRtfRobustness::showsTruncatedRecords() {
    const QByteArray record = rtfFixture(u"richedit.rtf"_qs);
    const qsizetype firstParagraph = record.indexOf("\\highlight0\\par");
    for (qsizetype size = 0; size < record.size(); size += 23) {
        const QString text = survive(record.left(size));
        if (size > firstParagraph) QVERIFY2(text.startsWith(u"Привет, мир!"_qs), qPrintable(text));
    }
}

void TestRtfRobustness::showsUnbalancedGroups_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("extra closing") << QByteArray("{\\rtf1 a}}}} b") << u"a|a"_qs;
    QTest::newRow("never closed") << QByteArray("{\\rtf1 {{{\\b a\\par b") << u"a\u2029b|a\nb"_qs;
    QTest::newRow("closing first") << QByteArray("{\\rtf1 }}}{\\rtf1 x}") << u"|"_qs;
    QTest::newRow("cut in a word") << QByteArray("{\\rtf1 a\\pa") << u"a|a"_qs;
    QTest::newRow("cut in an escape") << QByteArray("{\\rtf1 a\\'e") << u"a|a"_qs;
    QTest::newRow("cut in a picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip 8950") << u"a\uFFFC|a"_qs;
    QTest::newRow("bad escape") << QByteArray("{\\rtf1 a\\'zzb}") << u"azzb|azzb"_qs;
}

void TestRtfRobustness::showsUnbalancedGroups() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(survive(rtf), text);
}

void TestRtfRobustness::flattensDeepNesting() {
    constexpr int depth = 100000;
    const QByteArray closed = "{\\rtf1 " + QByteArray(depth, '{') + "deep" + QByteArray(depth, '}') + " end}";
    QCOMPARE(survive(closed), u"deep end|deep end"_qs);
    const QByteArray open = "{\\rtf1 " + QByteArray(depth, '{') + "\\b deep";
    QCOMPARE(survive(open), u"deep|deep"_qs);
    const QByteArray destinations =
        "{\\rtf1 " + QByteArray(depth / 10, '{').replace("{", "{\\*\\x{\\pict") + "x}";
    survive(destinations);
}

void TestRtfRobustness::survivesHugeBinaryCounts_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("beyond the input") << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin2147483647 xyz}b}");
    QTest::newRow("overflowing") << QByteArray("{\\rtf1 a{\\pict\\bin99999999999999999999999 xyz}b}");
    QTest::newRow("negative") << QByteArray("{\\rtf1 a{\\pict\\bin-5 xyz}b}");
    QTest::newRow("outside a picture") << QByteArray("{\\rtf1 a\\bin3 }}}b}");
}

void TestRtfRobustness::survivesHugeBinaryCounts() {
    QFETCH(QByteArray, rtf);
    QVERIFY(survive(rtf).startsWith(u'a'));
}

void TestRtfRobustness::clampsOverlongNumbers() {
    const QByteArray numbers =
        "{\\rtf1{\\colortbl;\\red99999999999\\green-7\\blue3;}\\fs99999999999999999999 a\\u99999999999 b"
        "\\uc99999999999 \\u1071 c\\par\\uc1\\li-99999999999\\sl99999999999\\tx99999999999\\fi2147483647 "
        "d\\par"
        "\\cf1\\highlight-2147483648 e{\\pict\\dibitmap0\\picw2147483647\\pich2147483647\\picwgoal2147483647"
        "\\pichgoal2147483647\\picscalex2147483647 00}f\\trowd\\cellx-99999999999\\trgaph99999999999"
        "\\pard\\intbl g\\cell\\row}";
    survive(numbers);
    const auto document = loadedDocument(numbers);
    const QTextCursor picture = document->find(QString(QChar::ObjectReplacementCharacter), 0);
    const QTextImageFormat image = picture.charFormat().toImageFormat();
    const QImage shown = document->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QVERIFY(!shown.isNull());
    QVERIFY(shown.width() <= 4096 && shown.height() <= 4096);
    QVERIFY(document->toRawText().contains(u"\u042F"_qs));
}

void TestRtfRobustness::boundsTableGrowth() {
    QByteArray wide = "{\\rtf1\\pard\\intbl";
    for (int i = 0; i < 5000; ++i) wide += " x\\cell";
    QByteArray tall = "{\\rtf1\\pard\\intbl";
    for (int i = 0; i < 10000; ++i) tall += " y\\cell\\row";
    QElapsedTimer timer;
    timer.start();
    const auto widest = loadedDocument(wide + "\\row}");
    const auto longest = loadedDocument(tall + "}");
    QVERIFY(timer.elapsed() < kTimeLimitMs);
    const QTextTable* table = QTextCursor(widest->begin().next()).currentTable();
    QVERIFY(table);
    QCOMPARE(table->columns(), 64);
    QCOMPARE(widest->toRawText().count(u'x'), 5000);
    table = QTextCursor(longest->begin().next()).currentTable();
    QCOMPARE(QSize(table->columns(), table->rows()), QSize(1, 10000));
}

// An editor lays its document out; reading must not lay a paragraph out again for each run in it.
void TestRtfRobustness::staysLinearInAnEditor() {
    QByteArray runs = "{\\rtf1 ";
    for (int i = 0; i < 20000; ++i) runs += "\\b x\\b0 y";
    QTextDocument document;
    document.documentLayout();
    QElapsedTimer timer;
    timer.start();
    loadRecordText(document, runs + "}");
    QVERIFY(timer.elapsed() < kTimeLimitMs);
    QCOMPARE(document.characterCount(), 40001);
}

// Inputs the fuzzers (fuzz/) found, kept so that they never come back; CI runs this under AddressSanitizer
// and UBSan. Tables whose cell definitions did not match their columns made QTextTable read and write
// past its list of column widths; an empty cell lost its character format at the end of its row and a
// new row kept the background of the row above, so writing, reading and writing again gave other bytes;
// a \cellx near the largest int overflowed the sum of the widths when written back; a metafile whose
// bitmap header was zeroed kept libwmf busy for minutes, one claiming a record of 2^31 words made it
// allocate 4 GB; a row definition took the superscript off the mark of an empty cell, since a cell's
// alignment and a superscript share one property; a picture scaled below a twip lost its size; two font
// names apart by a control character became one font once written, two link targets one link; text in
// a font named Symbol, met again after the bullets' Symbol font, added an entry on each write. Each is
// a few kilobytes, read in well under a second: the bound catches a path that turned slow again.
void TestRtfRobustness::survivesFuzzFindings_data() {
    QTest::addColumn<QString>("name");
    const QDir folder(QStringLiteral(SCRIVORA_TEST_DATA "/fuzz/rtf"));
    for (const QString& name : folder.entryList(QDir::Files)) QTest::newRow(qPrintable(name)) << name;
}

void TestRtfRobustness::survivesFuzzFindings() {
    QFETCH(QString, name);
    const QByteArray bytes = rtfFixture(QStringLiteral("../fuzz/rtf/") + name);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!survive(bytes).isEmpty());
    const QByteArray written = saveRecordText(*loadedDocument(bytes));
    QCOMPARE(saveRecordText(*loadedDocument(written)), written);
    QVERIFY2(timer.elapsed() < kFindingTimeLimitMs, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestRtfRobustness)
#include "tst_rtfrobustness.moc"
