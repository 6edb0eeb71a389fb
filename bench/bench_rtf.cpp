// Speed of the RTF codec on a generated record of about 1 MB with text, tables and pictures:
// reading into a document, writing it back, and extracting plain text straight from the tokens.
#include "editor/rtf/RecordRtf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cstdio>
#include <functional>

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
        cursor.insertText(
            QStringLiteral("заметки о работе с документами, code sample std::vector<int> v{1, 2}; "), plain);
        cursor.insertText(QStringLiteral("выделенный текст αβγ "), colored);
        cursor.insertText(QStringLiteral("and some more plain English words to fill the line."), plain);
        cursor.insertBlock();
    }
}

void addTable(QTextCursor& cursor, int section) {
    QTextTable* table = cursor.insertTable(6, 4);
    for (int cell = 0; cell < 24; ++cell)
        table->cellAt(cell / 4, cell % 4)
            .firstCursorPosition()
            .insertText(QStringLiteral("ячейка %1.%2").arg(section).arg(cell));
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

void addPicture(QTextDocument& document, QTextCursor& cursor, int section) {
    QImage image(48, 32, QImage::Format_RGB32);
    QRandomGenerator random(section);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    const QString name = QStringLiteral("picture-%1").arg(section);
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    cursor.insertImage(name);
    cursor.insertBlock();
}

// A record like a long note with code, tables and pasted pictures, written by the codec itself.
QByteArray generatedRecord() {
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int section = 0; cursor.document()->characterCount() < kTargetSize / 5; ++section) {
        addParagraphs(cursor, section);
        if (section % 3 == 0) addTable(cursor, section);
        if (section % 4 == 0) addPicture(document, cursor, section);
    }
    return scrivora::rtf::saveRecordText(document);
}

// Seconds per run, over enough runs to take at least a second.
double secondsPerRun(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    int runs = 0;
    do {
        run();
        ++runs;
    } while (timer.elapsed() < 1000);
    return timer.elapsed() / 1000.0 / runs;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QByteArray rtf = generatedRecord();
    const double megabytes = rtf.size() / 1e6;
    QTextDocument document;
    const double read = secondsPerRun([&] { scrivora::rtf::loadRecordText(document, rtf); });
    const double write = secondsPerRun([&] { scrivora::rtf::saveRecordText(document); });
    const double extract = secondsPerRun([&] { scrivora::rtf::plainText(rtf); });
    std::printf("RTF record: %.2f MB, %lld characters of text\n", megabytes,
                static_cast<long long>(scrivora::rtf::plainText(rtf).size()));
    std::printf("read    (RTF -> QTextDocument): %8.1f MB/s  %7.2f ms\n", megabytes / read, read * 1000);
    std::printf("write   (QTextDocument -> RTF): %8.1f MB/s  %7.2f ms\n", megabytes / write, write * 1000);
    std::printf("extract (RTF -> plain text):    %8.1f MB/s  %7.2f ms\n", megabytes / extract,
                extract * 1000);
    std::printf("extract is %.1fx faster than read\n", read / extract);
    return 0;
}
