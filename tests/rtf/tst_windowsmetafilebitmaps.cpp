// libwmf believes the bitmaps inside a metafile: a short header size or a colour table of billions sent it
// through gigabytes for minutes, sides of 100,000 pixels made it allocate gigabytes. A metafile with such a
// bitmap is not drawn at all; a sound one still is.
#include "editor/metafile_fixture.h"
#include "editor/rtf/MetafileRenderer.h"
#include "editor/rtf/WindowsMetafileBitmaps.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest>

using scrivora::rtf::MetafileRenderer;
using scrivora::rtf::WindowsMetafileBitmaps;
using scrivora::testing::makeBitmapMetafile;

namespace {

// Before the check, the damaged bitmaps took minutes; drawing a 4x2 picture takes milliseconds.
constexpr qint64 kTimeLimitMs = 10000;

// A 4x2 DIB of 24 bits, every row present: red and blue pixels.
QByteArray soundDib() {
    QByteArray dib(40, '\0');
    qToLittleEndian<quint32>(40, dib.data());
    qToLittleEndian<qint32>(4, dib.data() + 4);
    qToLittleEndian<qint32>(2, dib.data() + 8);
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(24, dib.data() + 14);
    return dib + QByteArray::fromHex("0000ff").repeated(4) + QByteArray::fromHex("ff0000").repeated(4);
}

template <typename T>
QByteArray withField(qsizetype at, T value) {
    QByteArray dib = soundDib();
    qToLittleEndian<T>(value, dib.data() + at);
    return dib;
}

}  // namespace

class TestWindowsMetafileBitmaps : public QObject {
    Q_OBJECT

private slots:
    void drawsOnlySoundBitmaps_data();
    void drawsOnlySoundBitmaps();
    void refusesBrokenRecords_data();
    void refusesBrokenRecords();
};

void TestWindowsMetafileBitmaps::drawsOnlySoundBitmaps_data() {
    QTest::addColumn<quint16>("function");
    QTest::addColumn<QByteArray>("dib");
    QTest::addColumn<bool>("sound");
    const QList<std::pair<const char*, quint16>> records = {
        {"stretch dib", WindowsMetafileBitmaps::StretchDib},
        {"dib stretch blt", WindowsMetafileBitmaps::DibStretchBlt},
        {"dib bit blt", WindowsMetafileBitmaps::DibBitBlt},
        {"set dib to device", WindowsMetafileBitmaps::SetDibToDevice},
        {"pattern brush", WindowsMetafileBitmaps::DibCreatePatternBrush}};
    for (const auto& [name, function] : records) {
        QTest::addRow("%s: sound", name) << function << soundDib() << true;
        QTest::addRow("%s: header size 0", name) << function << withField<quint32>(0, 0) << false;
        QTest::addRow("%s: billions of colours", name) << function << withField<quint32>(32, ~0u) << false;
    }
    const quint16 stretch = WindowsMetafileBitmaps::StretchDib;
    QTest::newRow("header size 39") << stretch << withField<quint32>(0, 39) << false;
    QTest::newRow("header size 2^31") << stretch << withField<quint32>(0, 1u << 31) << false;
    QByteArray huge = withField<qint32>(4, 100000);
    qToLittleEndian<qint32>(100000, huge.data() + 8);
    QTest::newRow("100,000 pixels square") << stretch << huge << false;
    QTest::newRow("no width") << stretch << withField<qint32>(4, 0) << false;
    QTest::newRow("negative width") << stretch << withField<qint32>(4, -4) << false;
    QTest::newRow("top-down rows") << stretch << withField<qint32>(8, -2) << true;
    QTest::newRow("two planes") << stretch << withField<quint16>(12, 2) << false;
    QTest::newRow("3 bits a pixel") << stretch << withField<quint16>(14, 3) << false;
    QTest::newRow("rows missing") << stretch << soundDib().chopped(4) << false;
    QTest::newRow("colour table missing") << stretch << withField<quint16>(14, 8) << false;
    QByteArray coreHeader(20, '\0');  // the old, short header: 8 bits a pixel, no room for the colours
    qToLittleEndian<quint32>(12, coreHeader.data());
    qToLittleEndian<quint16>(4, coreHeader.data() + 4);
    qToLittleEndian<quint16>(2, coreHeader.data() + 6);
    qToLittleEndian<quint16>(1, coreHeader.data() + 8);
    qToLittleEndian<quint16>(8, coreHeader.data() + 10);
    QTest::newRow("short header, colour table past the end") << stretch << coreHeader << false;
    QTest::newRow("header size 41") << stretch << withField<quint32>(0, 41) << false;
    QTest::newRow("run lengths at 24 bits") << stretch << withField<quint32>(16, 1) << false;
    QTest::newRow("a JPEG inside") << stretch << withField<quint32>(16, 4) << false;
}

void TestWindowsMetafileBitmaps::drawsOnlySoundBitmaps() {
    QFETCH(quint16, function);
    QFETCH(QByteArray, dib);
    QFETCH(bool, sound);
    const QByteArray metafile = makeBitmapMetafile(function, dib);
    QCOMPARE(WindowsMetafileBitmaps::isSafeToPlay(metafile), sound);
    QElapsedTimer timer;
    timer.start();
    const QImage drawn = MetafileRenderer::fromWindowsMetafile(metafile);
    QVERIFY(timer.elapsed() < kTimeLimitMs);
    QCOMPARE(drawn.isNull(), !sound);
    if (sound) QCOMPARE(drawn.size(), QSize(4, 2));
}

// libwmf walks records its own way: a metafile that is not whole, or whose header is of another size,
// could hide a bitmap from the check. It also allocates the largest record the header claims.
void TestWindowsMetafileBitmaps::refusesBrokenRecords_data() {
    QTest::addColumn<QByteArray>("metafile");
    const QByteArray sound = makeBitmapMetafile(WindowsMetafileBitmaps::StretchDib, soundDib());
    constexpr qsizetype headerWordsAt = 22 + 2, largestRecordAt = 22 + 12, firstRecordAt = 22 + 18;
    QByteArray header = sound;
    qToLittleEndian<quint16>(8, header.data() + headerWordsAt);
    QTest::newRow("header of 8 words") << header;
    QByteArray largest = sound;
    qToLittleEndian<quint32>(0x77777777, largest.data() + largestRecordAt);
    QTest::newRow("largest record of 2^31 words") << largest;
    QTest::newRow("record past the end") << sound.left(sound.size() - 10);
    QByteArray empty = sound;
    qToLittleEndian<quint32>(2, empty.data() + firstRecordAt);
    QTest::newRow("record shorter than its own header") << empty;
}

void TestWindowsMetafileBitmaps::refusesBrokenRecords() {
    QFETCH(QByteArray, metafile);
    QVERIFY(!WindowsMetafileBitmaps::isSafeToPlay(metafile));
    QVERIFY(MetafileRenderer::fromWindowsMetafile(metafile).isNull());
}

QTEST_MAIN(TestWindowsMetafileBitmaps)
#include "tst_windowsmetafilebitmaps.moc"
