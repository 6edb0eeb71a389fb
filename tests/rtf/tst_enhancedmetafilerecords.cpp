// libemf2svg checks only that each record of an enhanced metafile lies inside the data: it reads a
// record's fixed fields, the points its counts announce and the text and bitmaps its offsets point at
// as they come, and it reads on past the data when no end record stops it. A metafile that claims more
// than it holds is not drawn at all; a sound one still is.
#include "editor/metafile_fixture.h"
#include "editor/rtf/EnhancedMetafileRecords.h"
#include "editor/rtf/MetafileRenderer.h"

#include <QtEndian>
#include <QList>
#include <QScopeGuard>
#include <QtTest>

#include <fontconfig/fontconfig.h>

#include <bit>

using scrivora::rtf::EnhancedMetafileRecords;
using scrivora::rtf::MetafileRenderer;
using scrivora::testing::enhancedMetafileRecord;
using scrivora::testing::makeEnhancedMetafile;

namespace {

const QSize kSize(64, 32);
const quint32 kOne = std::bit_cast<quint32>(1.0f);

QByteArray words16(std::initializer_list<qint16> values) {
    QByteArray bytes;
    for (const qint16 value : values) bytes += QByteArray(reinterpret_cast<const char*>(&value), 2);
    return bytes;
}

QByteArray words32(std::initializer_list<quint32> values) {
    QByteArray bytes;
    for (const quint32 value : values) bytes += QByteArray(reinterpret_cast<const char*>(&value), 4);
    return bytes;
}

QByteArray polyline16(quint32 points) {
    return enhancedMetafileRecord(87, {0, 0, 63, 31, points}, words16({0, 31, 32, 0, 63, 31}));
}

QByteArray polyPolygon(quint32 first, quint32 second) {
    return enhancedMetafileRecord(8, {0, 0, 63, 31, 2, 6, first, second},
                                  words32({0, 0, 10, 0, 5, 10, 20, 20, 30, 20, 25, 30}));
}

// EMR_EXTTEXTOUTW of "Hi" with its EMRTEXT: the characters at `textAt`, their spacing at `spacingAt`.
QByteArray textOut(quint32 textAt, quint32 spacingAt, quint32 options = 0) {
    return enhancedMetafileRecord(84,
                                  {0, 0, 63, 31, 1, kOne, kOne, 4, 20, 2, textAt, options, 0, 0, 63, 31, spacingAt},
                                  QByteArray("H\0i\0", 4) + words32({8, 8}));
}

// EMR_EXTCREATEFONTINDIRECTW of a 12-pixel "Sans" as object 1, then EMR_SELECTOBJECT of it.
QList<QByteArray> sansSelected() {
    QByteArray faceName = QByteArray("S\0a\0n\0s\0", 8);
    faceName.resize(64, '\0');
    return {enhancedMetafileRecord(82, {1, quint32(-12), 0, 0, 0, 400, 0, 0}, faceName),
            enhancedMetafileRecord(37, {1})};
}

// EMR_GRADIENTFILL of one rectangle from vertex `from` to vertex `to`, of two vertices.
QByteArray gradient(quint32 from, quint32 to) {
    return enhancedMetafileRecord(118, {0, 0, 63, 31, 2, 1, 0},
                                  words32({0, 0, 0xff00, 0, 64, 32, 0, 0xff00}) + words32({from, to}));
}

// EMR_STRETCHDIBITS of a 4x2 24-bit bitmap whose header says `height` rows and whose bits are
// `bitsSize` bytes long as the record says; the record holds 24.
QByteArray stretchDiBits(qint32 height, quint32 bitsSize) {
    QByteArray info(40, '\0');
    qToLittleEndian<quint32>(40, info.data());
    qToLittleEndian<qint32>(4, info.data() + 4);
    qToLittleEndian<qint32>(height, info.data() + 8);
    qToLittleEndian<quint16>(1, info.data() + 12);
    qToLittleEndian<quint16>(24, info.data() + 14);
    const QByteArray bits =
        QByteArray::fromHex("0000ff").repeated(4) + QByteArray::fromHex("ff0000").repeated(4);
    return enhancedMetafileRecord(
        81, {0, 0, 3, 1, 0, 0, 0, 0, 4, 2, 80, 40, 120, bitsSize, 0, 0x00CC0020, 64, 32}, info + bits);
}

template <typename T>
QByteArray withField(QByteArray metafile, qsizetype at, T value) {
    qToLittleEndian<T>(value, metafile.data() + at);
    return metafile;
}

}  // namespace

class TestEnhancedMetafileRecords : public QObject {
    Q_OBJECT

private slots:
    void drawsOnlyWhatHoldsWhatItClaims_data();
    void drawsOnlyWhatHoldsWhatItClaims();
    void drawsFuzzFindings_data();
    void drawsFuzzFindings();
    void glyphNumberTextLeavesFontsToTheProgram();
};

void TestEnhancedMetafileRecords::drawsOnlyWhatHoldsWhatItClaims_data() {
    QTest::addColumn<QByteArray>("metafile");
    QTest::addColumn<bool>("sound");
    const QByteArray shapes = makeEnhancedMetafile(kSize);
    const auto with = [](const QByteArray& record) { return makeEnhancedMetafile(kSize, {record}); };

    QTest::newRow("shapes") << shapes << true;
    QTest::newRow("polyline") << with(polyline16(3)) << true;
    QTest::newRow("polygons") << with(polyPolygon(3, 3)) << true;
    QTest::newRow("text") << with(textOut(76, 80)) << true;
    QTest::newRow("gradient") << with(gradient(0, 1)) << true;
    QTest::newRow("bitmap") << with(stretchDiBits(2, 24)) << true;

    QTest::newRow("no end record") << shapes.chopped(20) << false;
    QTest::newRow("end record past the data") << shapes.chopped(4) << false;
    QTest::newRow("a second header") << with(enhancedMetafileRecord(1, {}, QByteArray(80, '\0'))) << false;
    QTest::newRow("unknown type") << with(enhancedMetafileRecord(200, {})) << false;
    QTest::newRow("size not a multiple of four")
        << with(enhancedMetafileRecord(43, {0, 0, 9, 9}, "ab")) << false;
    QTest::newRow("rectangle shorter than its fields") << with(enhancedMetafileRecord(43, {0, 0})) << false;
    QTest::newRow("polyline counting past its points") << with(polyline16(1000)) << false;
    QTest::newRow("polygons counting past their points") << with(polyPolygon(4, 4)) << false;
    QTest::newRow("text past the record") << with(textOut(1000, 80)) << false;
    QTest::newRow("spacing past the record") << with(textOut(76, 0xFFFFFFF0)) << false;
    QTest::newRow("gradient corner past its vertices") << with(gradient(0, 5)) << false;
    QTest::newRow("bits past the record") << with(stretchDiBits(2, 1000)) << false;
    QTest::newRow("bitmap taller than its bits") << with(stretchDiBits(4, 24)) << false;
    QTest::newRow("header without its signature") << withField<quint32>(shapes, 40, 0) << false;
    QTest::newRow("description past the header")
        << withField<quint32>(withField<quint32>(shapes, 60, 100), 64, 80) << false;
    // Placed but empty, it is read up to a terminator wherever that lies (found by the fuzzer).
    QTest::newRow("description placed without characters")
        << withField<quint32>(withField<quint32>(shapes, 60, 0), 64, 128) << false;
}

void TestEnhancedMetafileRecords::drawsOnlyWhatHoldsWhatItClaims() {
    QFETCH(QByteArray, metafile);
    QFETCH(bool, sound);
    QCOMPARE(EnhancedMetafileRecords::isSafeToPlay(metafile), sound);
    QCOMPARE(!MetafileRenderer::fromEnhancedMetafile(metafile).isNull(), sound);
}

// Metafiles the fuzzer flagged; CI runs this under AddressSanitizer, whose leak check is the point
// (libemf2svg never frees a name-space prefix it is given).
void TestEnhancedMetafileRecords::drawsFuzzFindings_data() {
    QTest::addColumn<QString>("name");
    const QDir folder(QStringLiteral(SCRIVORA_TEST_DATA "/fuzz/metafile"));
    for (const QString& name : folder.entryList(QDir::Files)) QTest::newRow(qPrintable(name)) << name;
}

void TestEnhancedMetafileRecords::drawsFuzzFindings() {
    QFETCH(QString, name);
    QFile file(QStringLiteral(SCRIVORA_TEST_DATA "/fuzz/metafile/") + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(EnhancedMetafileRecords::isSafeToPlay(bytes));
    // What it draws does not matter here (a path without a visible extent): that drawing it leaks nothing.
    MetafileRenderer::fromEnhancedMetafile(bytes);
}

// libemf2svg finds the font of glyph-number text through fontconfig and then shuts fontconfig down,
// leaving the window's text drawing on a freed configuration (the fuzzer met it as a crash).
void TestEnhancedMetafileRecords::glyphNumberTextLeavesFontsToTheProgram() {
    constexpr quint32 GlyphNumbers = 0x10;
    const QByteArray metafile = makeEnhancedMetafile(kSize, sansSelected() << textOut(76, 80, GlyphNumbers));
    QVERIFY(EnhancedMetafileRecords::isSafeToPlay(metafile));
    // Held, so that a configuration freed and made again cannot come back at the same address.
    FcConfig* const fonts = FcConfigReference(nullptr);
    const auto release = qScopeGuard([fonts] { FcConfigDestroy(fonts); });
    QVERIFY(!MetafileRenderer::fromEnhancedMetafile(metafile).isNull());
    QCOMPARE(FcConfigGetCurrent(), fonts);
}

QTEST_MAIN(TestEnhancedMetafileRecords)
#include "tst_enhancedmetafilerecords.moc"
