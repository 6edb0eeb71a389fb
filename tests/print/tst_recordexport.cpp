/*
 * Tests exporting the editor's record to an RTF file through RecordExport's menu handler.
 * ScriptedUserDialogs answers the save dialog with a target or a cancel, and its transcript, file
 * requests and message texts show what was asked and reported. Each test starts from the same
 * editable record set in init(), and all tests write into one temporary folder.
 */
#include "app/scripted_dialogs_fixture.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "print/RecordExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace scrivora;
using scrivora::testing::ScriptedUserDialogs;

namespace {

QByteArray fileBytes(const QString& fileName) {
    QFile file(fileName);
    // An unreadable file yields empty bytes, which then fail the comparison with the record.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class RecordExportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void dialogProposesAPlainFileName_data();
    void dialogProposesAPlainFileName();
    void writesWhatTheEditorShows();
    void replacesAnExistingFileWhole();
    void cancelAndNoRecordWriteNothing();
    void failureIsReportedWithTheSystemsReason();

private:
    RecordEditor editor_;
    ScriptedUserDialogs dialogs_;
    QTemporaryDir folder_;
};

void RecordExportTest::init() {
    // editor_ and dialogs_ live across tests, so both are reset before each one.
    dialogs_ = ScriptedUserDialogs();
    editor_.setRecordBytes(
        "{\\rtf1\\ansi\\ansicpg1251 \\'d1\\'f2\\'e0\\'f0\\'fb\\'e9 \\'f2\\'e5\\'ea\\'f1\\'f2\\par}");
    editor_.setEditable(true);
}

// A dot in the title would be taken for the start of an extension, a slash for a folder to save in; the
// dialog itself asks before a file is replaced.
void RecordExportTest::dialogProposesAPlainFileName_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("dots") << QStringLiteral("Версия 1.2.3") << QStringLiteral("Версия 1-2-3");
    QTest::newRow("slash") << QStringLiteral("Доходы/расходы") << QStringLiteral("Доходы-расходы");
    // Every dot and slash becomes a hyphen: the seven characters of ../../. give seven hyphens
    // before bashrc, so the proposal names neither another folder nor a hidden file.
    QTest::newRow("a way up") << QStringLiteral("../../.bashrc") << QStringLiteral("-------bashrc");
}

void RecordExportTest::dialogProposesAPlainFileName() {
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    // Cancelling limits the test to the dialog's request, and nothing is written.
    dialogs_.cancel();
    RecordExport(editor_, title, dialogs_).mnu_ExportToRTFClick();
    QCOMPARE(dialogs_.transcript(), QStringList{QStringLiteral("save-file Сохранить документ в файл RTF")});
    const FileDialogRequest request = dialogs_.fileRequests().first();
    QCOMPARE(request.proposedName, proposed);
    // The filter is written as description|pattern.
    QCOMPARE(request.filter, QStringLiteral("Файл RTF|*.rtf"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("rtf"));
    QVERIFY(request.askBeforeReplacing);
}

// Text typed and not yet stored in the document is exported too.
void RecordExportTest::writesWhatTheEditorShows() {
    QTextCursor cursor(editor_.document());
    cursor.movePosition(QTextCursor::End);
    // Inserted straight into the document, not through setRecordBytes.
    cursor.insertText(QStringLiteral(" и новое"));
    const QString target = folder_.filePath(QStringLiteral("record.rtf"));
    dialogs_.choose(target);
    RecordExport(editor_, QStringLiteral("Запись"), dialogs_).mnu_ExportToRTFClick();
    // recordBytes(), read after the insertion, must equal the file byte for byte.
    QCOMPARE(fileBytes(target), editor_.recordBytes());
    RecordEditor reopened;
    reopened.setRecordBytes(fileBytes(target));
    // Reading the file back gives the stored text followed by the inserted words.
    QCOMPARE(reopened.toPlainText(), QStringLiteral("Старый текст и новое"));
    QVERIFY(dialogs_.scriptFinished());
}

void RecordExportTest::replacesAnExistingFileWhole() {
    const QString target = folder_.filePath(QStringLiteral("old.rtf"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // 100000 bytes, far more than the record, so a file left untruncated would keep a tail of x's.
    old.write(QByteArray(100000, 'x'));
    old.close();
    dialogs_.choose(target);
    RecordExport(editor_, QStringLiteral("Запись"), dialogs_).mnu_ExportToRTFClick();
    QCOMPARE(fileBytes(target), editor_.recordBytes());
}

void RecordExportTest::cancelAndNoRecordWriteNothing() {
    dialogs_.cancel();
    RecordExport(editor_, QStringLiteral("Запись"), dialogs_).mnu_ExportToRTFClick();
    // With no title there is nothing to export and no dialog opens, so the transcript keeps only
    // the save-file entry from the cancelled first call.
    RecordExport(editor_, std::nullopt, dialogs_).mnu_ExportToRTFClick();
    QCOMPARE(dialogs_.transcript().size(), 1);
    QVERIFY(dialogs_.scriptFinished());
}

// The system's reason stands between the two texts; the file it would have replaced stays whole.
void RecordExportTest::failureIsReportedWithTheSystemsReason() {
    // The folder "missing" does not exist, so the write fails.
    const QString target = folder_.filePath(QStringLiteral("missing/record.rtf"));
    dialogs_.choose(target);
    RecordExport(editor_, QStringLiteral("Запись"), dialogs_).mnu_ExportToRTFClick();
    QCOMPARE(dialogs_.transcript(),
             (QStringList{QStringLiteral("save-file Сохранить документ в файл RTF"),
                          QStringLiteral("error ") + dialogs_.messageTexts().value(0)}));
    const QString message = dialogs_.messageTexts().value(0);
    const QString before = Messages::text(QStringLiteral("string0009"));
    const QString after = Messages::text(QStringLiteral("string0010"));
    QVERIFY(message.startsWith(before));
    QVERIFY(message.endsWith(after));
    // Longer than the two texts together, so a non-empty reason stands between them.
    QVERIFY(message.size() > before.size() + after.size());
    // A failed write leaves no file behind.
    QVERIFY(!QFile::exists(target));
}

QTEST_MAIN(RecordExportTest)
#include "tst_recordexport.moc"
