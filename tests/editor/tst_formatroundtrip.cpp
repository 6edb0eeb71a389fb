// What the formatting commands set is written as RTF and read back unchanged.
#include "editor/CharacterFormatReading.h"
#include "editor/ParagraphAttributes.h"
#include "formatting_fixture.h"

#include <QTextBlock>
#include <QTextList>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// A character format as the user sees it.
QString characterText(const CharacterFormatReading& reading, const QTextCharFormat& f) {
    // Turns one character format into a single comparable string. Font name and size come from the
    // reading object, bold means a weight of DemiBold or more, and vertical alignment is printed
    // as its enum number. A colour is printed only when its brush has a style, so an unset brush
    // gives an empty field and a set black brush gives a colour name.
    return QStringLiteral("%1 %2 b%3 i%4 u%5 s%6 v%7 fg%8 bg%9")
        .arg(reading.fontName(f))
        .arg(reading.fontSize(f))
        .arg(f.fontWeight() >= QFont::DemiBold)
        .arg(f.fontItalic())
        .arg(f.fontUnderline())
        .arg(f.fontStrikeOut())
        .arg(int(f.verticalAlignment()))
        .arg(f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name())
        .arg(f.background().style() == Qt::NoBrush ? QString() : f.background().color().name());
}

// Every character's format and every paragraph's attributes, one line each.
QStringList formatsOf(RecordEditor& editor) {
    QStringList lines;
    // The editor's cursor is moved to each block before ParagraphAttributes is built from the
    // editor, so the attributes read are those of this block.
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        editor.setTextCursor(cursor);
        const ParagraphAttributes p(editor);
        lines << QStringLiteral("%1: align %2 list %3/%4/%5 first %6 offset %7 right %8 sb %9 sa %10 sp %11")
                     .arg(block.text())
                     .arg(p.alignment())
                     .arg(p.numbering())
                     .arg(p.numberingStart())
                     .arg(p.numberingStyle())
                     .arg(p.firstIndent())
                     .arg(p.leftIndent())
                     .arg(p.rightIndent())
                     .arg(p.spaceBefore())
                     .arg(p.spaceAfter())
                     .arg(p.lineSpacingRule());
        // Block length counts the closing separator, so i runs over the text's characters. A
        // cursor at position + i reports the format of the character before it, which is character
        // i - 1. Example: for "ab", i = 1 and 2 give the formats of 'a' and 'b'.
        for (int i = 1; i <= block.length() - 1; ++i) {
            cursor.setPosition(block.position() + i);
            lines << block.text().at(i - 1) + QLatin1Char(' ') +
                         characterText(CharacterFormatReading(editor), cursor.charFormat());
        }
    }
    return lines;
}

}  // namespace

class TestFormatRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void everyCommandSurvivesSaving();
};

// Applies every formatting command, saves the record, and reopens the bytes in a second editor.
// Each paragraph and character must then read the same, and saving again must give identical
// bytes.
void TestFormatRoundTrip::everyCommandSurvivesSaving() {
    FormattingHarness h;
    formatWithEveryCommand(h);
    // Fails with the scripted dialogs' errors if they did not all run as the formatting script
    // expected.
    QVERIFY2(h.dialogs.scriptFinished(), qPrintable(h.dialogs.scriptErrors().join(u'\n')));
    const QByteArray written = h.editor.recordBytes();
    const QStringList formatted = formatsOf(h.editor);

    RecordEditor reopened;
    // Both editors start from the same widget font, so any reading that depends on that font can
    // match.
    reopened.setFont(h.editor.font());
    reopened.setRecordBytes(written);
    const QStringList read = formatsOf(reopened);
    // Lines are compared up to the shorter list first, so a failure names the first differing line
    // rather than only a size mismatch.
    for (qsizetype i = 0; i < std::min(formatted.size(), read.size()); ++i) QCOMPARE(read[i], formatted[i]);
    QCOMPARE(read.size(), formatted.size());
    QCOMPARE(reopened.recordBytes(), written);
}

QTEST_MAIN(TestFormatRoundTrip)
#include "tst_formatroundtrip.moc"
