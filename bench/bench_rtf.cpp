// Speed of the RTF codec on generated records of about 1 MB: reading into a document, writing it back,
// and extracting plain text straight from the tokens. The main record has formatted text, tables and
// pictures as Windows notes hold them (bitmaps pasted as metafiles, and PNGs pasted in this editor);
// a second record of text and tables alone shows the case least favourable to extraction. Last, the
// same over all records of the large benchmark document.
#include "support/document_builder_fixture.h"
#include "timing_support.h"

#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "editor/rtf/RecordRtf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>

namespace {

constexpr qsizetype kTargetSize = 1 << 20;

void addParagraphs(QTextCursor& cursor, int section) {
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat colored;
    colored.setForeground(QColor(0x20, 0x40, 0xA0));
    for (int i = 0; i < 8; ++i) {
        cursor.insertText(QStringLiteral("Раздел %1, абзац %2: ").arg(section).arg(i), bold);
        cursor.insertText(QStringLiteral("заметки о работе с документами, code "), plain);
        cursor.insertText(QStringLiteral("std::vector<int> v{1, 2};"), bold);
        cursor.insertText(QStringLiteral(" выделенный текст αβγ "), colored);
        cursor.insertText(QStringLiteral("and some more plain English words to fill the line."), plain);
        cursor.insertBlock();
    }
}

void addTable(QTextCursor& cursor, int section) {
    QTextTable* table = cursor.insertTable(6, 4);
    for (int cell = 0; cell < 24; ++cell) {
        QTextCursor inCell = table->cellAt(cell / 4, cell % 4).firstCursorPosition();
        inCell.insertText(QStringLiteral("ячейка %1.%2").arg(section).arg(cell));
    }
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

QImage noise(int width, int height, quint32 seed) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    return image;
}

// A 24-bit bitmap in a placeable metafile's META_STRETCHDIB record, as a paste on Windows stores it.
QByteArray metafileWithBitmap(const QImage& image) {
    const int stride = (image.width() * 3 + 3) & ~3;
    QByteArray dib(40, '\0');
    qToLittleEndian<quint32>(40, dib.data());
    qToLittleEndian<qint32>(image.width(), dib.data() + 4);
    qToLittleEndian<qint32>(image.height(), dib.data() + 8);
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(24, dib.data() + 14);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row[x * 3] = char(qBlue(pixel));
            row[x * 3 + 1] = char(qGreen(pixel));
            row[x * 3 + 2] = char(qRed(pixel));
        }
        dib += row;
    }
    QByteArray record(28, '\0');
    qToLittleEndian<quint32>((28 + dib.size()) / 2, record.data());
    qToLittleEndian<quint16>(0x0F43, record.data() + 4);
    qToLittleEndian<quint32>(0x00CC0020, record.data() + 6);
    const QByteArray header = QByteArray::fromHex("010009000003") + QByteArray(12, '\0');
    return header + record + dib + QByteArray::fromHex("030000000000");
}

void addPicture(QTextDocument& document, QTextCursor& cursor, int section) {
    if (section % 2 == 0) {
        const QString name = QStringLiteral("picture-%1").arg(section);
        document.addResource(QTextDocument::ImageResource, QUrl(name), noise(64, 48, section));
        cursor.insertImage(name);
    } else {
        const QByteArray metafile = metafileWithBitmap(noise(128, 96, section));
        scrivora::rtf::insertRecordText(
            cursor, "{\\rtf1{\\pict\\wmetafile8\\picw3387\\pich2540\\picwgoal1920\\pichgoal1440 " +
                        metafile.toHex() + "}}");
    }
    cursor.insertBlock();
}

// A long note with code, tables and, when asked, pictures, written by the codec itself.
QByteArray generatedRecord(bool pictures) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QByteArray rtf;
    for (int section = 0; rtf.size() < kTargetSize; ++section) {
        addParagraphs(cursor, section);
        if (section % 3 == 0) addTable(cursor, section);
        if (pictures && section % 6 == 0) addPicture(document, cursor, section);
        if (section % 8 == 7) rtf = scrivora::rtf::saveRecordText(document);
    }
    return rtf;
}

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// The fastest of the runs made in about a second, in processor time: the machine may be shared, and
// the fastest run is the one least disturbed.
double secondsPerRun(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    double best = std::numeric_limits<double>::max();
    do {
        const double start = cpuSeconds();
        run();
        best = std::min(best, cpuSeconds() - start);
    } while (timer.elapsed() < 1000);
    return best;
}

void measure(const char* title, const QByteArray& rtf) {
    const double megabytes = rtf.size() / 1e6;
    QTextDocument document;
    const double read = secondsPerRun([&] { scrivora::rtf::loadRecordText(document, rtf); });
    const double write = secondsPerRun([&] { scrivora::rtf::saveRecordText(document); });
    const double extract = secondsPerRun([&] { scrivora::rtf::plainText(rtf); });
    std::printf("%s: %.2f MB of RTF, %lld characters of text\n", title, megabytes,
                static_cast<long long>(scrivora::rtf::plainText(rtf).size()));
    std::printf("  read    (RTF -> QTextDocument): %7.1f MB/s %8.2f ms\n", megabytes / read, read * 1000);
    std::printf("  write   (QTextDocument -> RTF): %7.1f MB/s %8.2f ms\n", megabytes / write, write * 1000);
    std::printf("  extract (RTF -> plain text):    %7.1f MB/s %8.2f ms\n", megabytes / extract,
                extract * 1000);
    std::printf("  extract is %.1fx faster than read\n", read / extract);
}

// Every record of the large benchmark document, as a search or an export meets them: many small
// records rather than one large one.
void measureDocument(int records) {
    scrivora::XmlDocument document;
    document.parse(scrivora::testing::generateDocumentXml(records));
    std::vector<QByteArray> texts;
    qsizetype bytes = 0;
    for (const scrivora::DocumentNode& node : scrivora::buildNodeList(document.documentElement())) {
        if (!node.isRecord) continue;
        texts.push_back(scrivora::recordBytes(scrivora::FindContentInXMLData(document, node.element)));
        bytes += texts.back().size();
    }
    const double megabytes = bytes / 1e6;
    QTextDocument reader;
    const double read = secondsPerRun([&] {
        for (const QByteArray& text : texts) scrivora::rtf::loadRecordText(reader, text);
    });
    const double extract = secondsPerRun([&] {
        for (const QByteArray& text : texts) scrivora::rtf::plainText(text);
    });
    std::printf("All %zu records of the benchmark document: %.2f MB of RTF\n", texts.size(), megabytes);
    std::printf("  read    (RTF -> QTextDocument): %7.1f MB/s %8.2f ms\n", megabytes / read, read * 1000);
    std::printf("  extract (RTF -> plain text):    %7.1f MB/s %8.2f ms\n", megabytes / extract,
                extract * 1000);
    std::printf("  extract is %.1fx faster than read\n", read / extract);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    measure("Record with tables and pictures", generatedRecord(true));
    measure("Record of text and tables only", generatedRecord(false));
    measureDocument(10000);
    return 0;
}
