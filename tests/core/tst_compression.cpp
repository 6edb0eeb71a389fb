// The deflate and inflate of document files: what we write is a level-9-headed zlib stream that plain
// zlib inflates, about as small as zlib's own level 9; what we read inflates alike by either route.
#include "document/Compression.h"
#include "document/DocumentError.h"

#include <QRandomGenerator>
#include <QtTest>

#include <zlib.h>

using namespace scrivora;

namespace {

// Record-like text: RTF control words, Cyrillic escapes and words, in a random but repeatable order.
QByteArray documentLikeText(qsizetype size) {
    static const char* const words[] = {"\\par ", "\\b ", "\\b0 ", "\\'e7\\'e0\\'ec\\'e5\\'f2\\'ea\\'e0 ",
                                        "function ", "return ", "&lt;item&gt; ", "value ", "index ",
                                        "\\'f2\\'e5\\'ea\\'f1\\'f2 ", "std::vector ", "\\cell ", "query "};
    QRandomGenerator random(11);
    QByteArray text;
    while (text.size() < size) {
        text += words[random.bounded(int(std::size(words)))];
        if (random.bounded(40) == 0) text += QByteArray::number(random.generate());
    }
    return text;
}

QByteArray zlibUncompress(const QByteArray& stream, qsizetype size) {
    QByteArray out(size + 1, Qt::Uninitialized);
    uLongf length = static_cast<uLongf>(out.size());
    const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                  reinterpret_cast<const Bytef*>(stream.constData()), static_cast<uLong>(stream.size()));
    return status == Z_OK ? out.left(static_cast<qsizetype>(length)) : QByteArray("zlib failed");
}

QByteArray zlibLevel9(const QByteArray& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
              static_cast<uLong>(data.size()), 9);
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

}  // namespace

class TestCompression : public QObject {
    Q_OBJECT

private slots:
    void zlibInflatesWhatWeWrite_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("x");
        QTest::newRow("document text") << documentLikeText(3 << 20);
        QByteArray random(200000, Qt::Uninitialized);
        QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
        QTest::newRow("incompressible") << random;
    }
    void zlibInflatesWhatWeWrite() {
        QFETCH(QByteArray, data);
        const QByteArray stream = compressLevel9(data);
        QVERIFY(stream.startsWith("\x78\xDA"));
        QCOMPARE(detectOuterForm(stream), OuterForm::Compressed);
        QCOMPARE(zlibUncompress(stream, data.size()), data);
        QCOMPARE(DecompressStream(stream), data);
    }

    void outputStaysCloseToZlibLevel9() {
        const QByteArray text = documentLikeText(4 << 20);
        const double ours = static_cast<double>(compressLevel9(text).size());
        const double zlib = static_cast<double>(zlibLevel9(text).size());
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
        const QByteArray zeros(64 << 20, '\0');
        QTest::newRow("far beyond any first guess") << compressLevel9(zeros) << zeros;
        const QByteArray stream = zlibLevel9(text);
        QTest::newRow("truncated: what was inflated") << stream.left(stream.size() / 3) << QByteArray();
    }
    void inflateRoutesAgree() {
        QFETCH(QByteArray, stream);
        QFETCH(QByteArray, content);
        const QByteArray inflated = DecompressStream(stream);
        if (content.isEmpty()) {
            QVERIFY(inflated.size() > 0);
            QVERIFY(documentLikeText(1 << 20).startsWith(inflated));
        } else {
            QCOMPARE(inflated, content);
        }
    }

    void damagedStreamsAreErrors_data() {
        QTest::addColumn<QByteArray>("stream");
        const QByteArray stream = zlibLevel9(documentLikeText(1 << 18));
        QByteArray badCheck = stream;
        badCheck[badCheck.size() - 1] = static_cast<char>(badCheck.back() ^ 0x55);
        QTest::newRow("wrong check value") << badCheck;
        QByteArray badData = stream;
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
