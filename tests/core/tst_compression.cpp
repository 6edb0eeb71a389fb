// The deflate and inflate of document files: what we write is a level-9-headed zlib stream that plain
// zlib inflates, about as small as zlib's own level 9; what we read inflates alike by either route.
#include "core/hostile_documents_fixture.h"
#include "document/ChunkedDeflater.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "document/InflatedSize.h"

#include <QRandomGenerator>
#include <QtTest>

#include "support/zlib_reference_fixture.h"

#include <zlib.h>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Record-like text: RTF control words, Cyrillic escapes and words, in a random but repeatable order.
QByteArray documentLikeText(qsizetype size) {
    // The word pool mixes RTF control words, escaped byte sequences, markup entities and code
    // words, so the text repeats much like a real document and compresses well.
    static const char* const words[] = {"\\par ",        "\\b ",
                                        "\\b0 ",         "\\'e7\\'e0\\'ec\\'e5\\'f2\\'ea\\'e0 ",
                                        "function ",     "return ",
                                        "&lt;item&gt; ", "value ",
                                        "index ",        "\\'f2\\'e5\\'ea\\'f1\\'f2 ",
                                        "std::vector ",  "\\cell ",
                                        "query "};
    // The seed is fixed, so every call yields the same word sequence, and a shorter result is a
    // prefix of a longer one; inflateRoutesAgree relies on this to check a truncated inflation
    // against documentLikeText(1 << 20).
    QRandomGenerator random(11);
    QByteArray text;
    // The loop stops only once the size is reached or passed, so the result can overshoot by one
    // word and one number.
    while (text.size() < size) {
        text += words[random.bounded(int(std::size(words)))];
        // About one step in 40 appends a random decimal number, which breaks up long exact
        // repeats.
        if (random.bounded(40) == 0) text += QByteArray::number(random.generate());
    }
    return text;
}

QByteArray zlibLevel9(const QByteArray& data) {
    // Reference stream from the zlib fixture, used as the yardstick for both size and
    // compatibility.
    return zlibStream(data, 9);
}

}  // namespace

class TestCompression : public QObject {
    Q_OBJECT

private slots:
    void zlibInflatesWhatWeWrite_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("x");
        // 3 << 20 is 3 MiB of document-like text.
        QTest::newRow("document text") << documentLikeText(3 << 20);
        QByteArray random(200000, Qt::Uninitialized);
        // 200000 bytes divided by 4 gives exactly 50000 random 32-bit words, so the whole buffer
        // is filled; seed 5 keeps the row repeatable.
        QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
        QTest::newRow("incompressible") << random;
    }
    void zlibInflatesWhatWeWrite() {
        QFETCH(QByteArray, data);
        const QByteArray stream = compressLevel9(data);
        // These are the two zlib header bytes for a 32 KiB window at the highest compression
        // level.
        QVERIFY(stream.startsWith("\x78\xDA"));
        QCOMPARE(detectOuterForm(stream), OuterForm::Compressed);
        // Plain zlib is given the known output size as its buffer; our own route below must give
        // the same bytes.
        QCOMPARE(zlibUncompress(stream, data.size()), data);
        QCOMPARE(DecompressStream(stream), data);
    }

    // The stream goes to the file as it is made, from pieces of whatever size the serialiser gives: it
    // must be the same stream however the bytes arrive, and whole across the parts' seams.
    void piecesGiveTheWholeStream_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<qsizetype>("piece");
        QTest::newRow("under one part, bytes one by one") << qsizetype(5000) << qsizetype(1);
        // Pieces of 4093 bytes never line up with a part boundary, so some pieces straddle the
        // seams; the last 77 bytes form a short final part.
        QTest::newRow("parts and a rest, odd pieces") << 3 * ChunkedDeflater::kPart + 77 << qsizetype(4093);
        // Each piece is one and a half parts, so a single add spans a seam and finishes a part.
        QTest::newRow("whole parts, pieces larger than a part")
            << 4 * ChunkedDeflater::kPart << ChunkedDeflater::kPart * 3 / 2;
        // With no input the loop never runs, and finish alone must produce the same stream as
        // compressLevel9 of an empty array.
        QTest::newRow("nothing") << qsizetype(0) << qsizetype(1);
    }
    void piecesGiveTheWholeStream() {
        QFETCH(qsizetype, size);
        QFETCH(qsizetype, piece);
        const QByteArray text = documentLikeText(size);
        QByteArray stream;
        // The sink captures stream by reference, so stream must outlive the deflater; both are
        // locals of this slot.
        ChunkedDeflater deflater([&stream](QByteArrayView bytes) { stream.append(bytes); });
        for (qsizetype at = 0; at < text.size(); at += piece)
            deflater.add(QByteArrayView(text).sliced(at).first(std::min(piece, text.size() - at)));
        deflater.finish();
        // The result must be byte for byte the one-shot stream, not just something that inflates
        // to the same text.
        QCOMPARE(stream, compressLevel9(text));
        QCOMPARE(zlibUncompress(stream, text.size()), text);
    }

    void outputStaysCloseToZlibLevel9() {
        const QByteArray text = documentLikeText(4 << 20);
        const double ours = static_cast<double>(compressLevel9(text).size());
        const double zlib = static_cast<double>(zlibLevel9(text).size());
        // Two percent of slack: against 1,000,000 bytes from zlib, ours may reach 1,020,000.
        QVERIFY2(ours <= zlib * 1.02, qPrintable(QString("%1 against %2 bytes").arg(ours).arg(zlib)));
    }

    // Both inflate routes must give the same answer: the one-pass route for complete streams, the
    // streaming one for the rest and for content too large for a first guess.
    void inflateRoutesAgree_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QByteArray>("content");
        const QByteArray text = documentLikeText(1 << 20);
        QTest::newRow("zlib's own stream") << zlibLevel9(text) << text;
        QTest::newRow("trailing bytes ignored") << zlibLevel9(text) + "trailing garbage" << text;
        // 64 MiB of zeros deflates to very little, so the ratio from the stream size badly
        // underestimates the content.
        const QByteArray zeros(64 << 20, '\0');
        QTest::newRow("far beyond any first guess") << compressLevel9(zeros) << zeros;
        const QByteArray stream = zlibLevel9(text);
        // An empty content value marks this row; the slot then checks for a prefix instead of an
        // equal result.
        QTest::newRow("truncated: what was inflated") << stream.left(stream.size() / 3) << QByteArray();
    }
    void inflateRoutesAgree() {
        QFETCH(QByteArray, stream);
        QFETCH(QByteArray, content);
        const QByteArray inflated = DecompressStream(stream);
        // A truncated stream yields what was inflated so far rather than throwing, and that must
        // be a non-empty prefix of the source text.
        if (content.isEmpty()) {
            QVERIFY(inflated.size() > 0);
            QVERIFY(documentLikeText(1 << 20).startsWith(inflated));
        } else {
            QCOMPARE(inflated, content);
        }
    }

    // Counting the inflated size from the codes must agree with inflating, for every kind of block.
    void countedSizeIsInflatedSize_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<qint64>("size");
        const QByteArray text = documentLikeText(1 << 20);
        QTest::newRow("ours, two parts") << compressLevel9(text) << qint64(text.size());
        QTest::newRow("dynamic codes") << zlibStream(text, 9) << qint64(text.size());
        // Level 0 writes stored blocks, Z_FIXED forces fixed Huffman codes and Z_HUFFMAN_ONLY
        // emits literals without matches, so each deflate block kind is counted.
        QTest::newRow("stored blocks") << zlibStream(text, 0) << qint64(text.size());
        QTest::newRow("fixed codes") << zlibStream(text, 6, Z_FIXED) << qint64(text.size());
        QTest::newRow("literals only") << zlibStream(text, 6, Z_HUFFMAN_ONLY) << qint64(text.size());
        QTest::newRow("empty") << zlibStream(QByteArray(), 9) << qint64(0);
        // 1 + 258 × 100000 = 25,800,001 bytes: one byte plus 100000 times 258, the longest match
        // deflate can encode.
        QTest::newRow("bomb") << testing::zeroBomb(100000) << qint64(1 + 258 * 100000);
    }
    void countedSizeIsInflatedSize() {
        QFETCH(QByteArray, stream);
        QFETCH(qint64, size);
        QCOMPARE(inflatedsize::count(stream, DefaultInflateLimit), std::optional<qsizetype>(size));
        QCOMPARE(DecompressStream(stream).size(), size);
    }

    void countingStopsAndRefuses() {
        const QByteArray text = documentLikeText(1 << 20);
        const QByteArray stream = zlibLevel9(text);
        const std::optional<qsizetype> cut =
            inflatedsize::count(stream.left(stream.size() / 2), DefaultInflateLimit);
        QVERIFY(cut && *cut > 0 && *cut < text.size());
        // Given a limit of 1000, counting stops after passing it and returns a value over the
        // limit but short of the total.
        const std::optional<qsizetype> stopped = inflatedsize::count(stream, 1000);
        QVERIFY(stopped && *stopped > 1000 && *stopped < text.size());
        QCOMPARE(inflatedsize::count("not a zlib stream", DefaultInflateLimit), std::nullopt);
        // Block type 3 is reserved in deflate, so counting must refuse it.
        QCOMPARE(inflatedsize::count("\x78\xDA\x07", DefaultInflateLimit), std::nullopt);  // block type 3
    }

    void damagedStreamsAreErrors_data() {
        QTest::addColumn<QByteArray>("stream");
        const QByteArray stream = zlibLevel9(documentLikeText(1 << 18));
        QByteArray badCheck = stream;
        // The last byte belongs to zlib's Adler-32 trailer, so the data inflates but the check
        // fails.
        badCheck[badCheck.size() - 1] = static_cast<char>(badCheck.back() ^ 0x55);
        QTest::newRow("wrong check value") << badCheck;
        QByteArray badData = stream;
        // Forty 0xFF bytes at offsets 100 to 139 fall inside the deflate data of the 256 KiB
        // text's stream.
        for (qsizetype i = 100; i < 140; ++i) badData[i] = static_cast<char>(0xFF);
        QTest::newRow("damaged data") << badData;
    }
    void damagedStreamsAreErrors() {
        QFETCH(QByteArray, stream);
        QVERIFY_THROWS_EXCEPTION(DocumentError, DecompressStream(stream));
    }
};

QTEST_GUILESS_MAIN(TestCompression)
#include "tst_compression.moc"
