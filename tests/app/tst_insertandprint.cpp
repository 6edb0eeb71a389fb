/*
 * Tests the table-insert, print and RTF-export commands of the main window on a single record
 * opened through RecordHarness. init builds a fresh harness per slot with one record whose title
 * and text later checks look for. cleanup deletes any print previews left as children of the form
 * before it drops the harness. insertLargestTable runs a command at the end of the first record,
 * captures the record bytes and undoes the step, so each of the three ways of inserting starts
 * from the same text.
 */
#include "editor/RecordEditor.h"
#include "print/TPrinterForm.h"
#include "record_fixture.h"
#include "records/TreeNode.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTextCursor>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

class InsertAndPrintTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tableMenusOfferTheNineSizes();
    void largestTableIsTheSameFromTheThreePlaces();
    void readOnlyRecordTakesNoTable();
    void printCommandOpensOnePreviewPerUse();
    void printCommandNeedsADocumentAndText();
    void exportWritesTheShownRecord();

private:
    QByteArray insertLargestTable(const std::function<void()>& command);

    // Rebuilt in init for every slot and released in cleanup.
    std::unique_ptr<RecordHarness> harness_;
};

void InsertAndPrintTest::init() {
    harness_ = std::make_unique<RecordHarness>();
    QVERIFY(harness_->openSection(
        itemXml(QStringLiteral("Запись v1.0"), QString(), rtfText(QStringLiteral("Текст записи")))));
}

void InsertAndPrintTest::cleanup() {
    // Previews are deleted while the form that holds them still exists, before the harness goes.
    for (TPrinterForm* preview : harness_->form().findChildren<TPrinterForm*>()) delete preview;
    harness_.reset();
}

// Both menus carry the nine sizes, captioned with the Cyrillic "х".
void InsertAndPrintTest::tableMenusOfferTheNineSizes() {
    const MainFormWidgets& w = harness_->widgets();
    QCOMPARE(w.TableInsertButton->menu(), w.PopupMenu_TableInsert);
    QCOMPARE(w.mnu_InsertTable->title(), QStringLiteral("Вставить таблицу"));
    // Columns 2 to 10 give the nine sizes, found by object names such as TableInsert_2x10 and
    // mnu_InsertTable_2x10.
    for (int columns = 2; columns <= 10; ++columns) {
        // For 2 columns the caption is "Вставить таблицу 2х10".
        const QString caption = QStringLiteral(
                                    "Вставить таблицу %1\u0445"
                                    "10")
                                    .arg(columns);
        const auto* item =
            w.PopupMenu_TableInsert->findChild<QAction*>(QStringLiteral("TableInsert_%1x10").arg(columns));
        const auto* menuItem =
            harness_->form().findChild<QAction*>(QStringLiteral("mnu_InsertTable_%1x10").arg(columns));
        QVERIFY(item && menuItem);
        QCOMPARE(item->text(), caption);
        QCOMPARE(menuItem->text(), caption);
    }
    QCOMPARE(w.mnu_PasteNoneFormat->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    QVERIFY(w.mnu_Edit->actions().contains(w.mnu_InsertTable->menuAction()));
    for (QAction* item :
         {w.mnu_InsertHyperLinkOnText, w.mnu_LinkToFile, w.mnu_ImportFile, w.mnu_PasteNoneFormat})
        QVERIFY(w.mnu_Edit->actions().contains(item));
    for (QAction* item : {w.mnu_rtf_PasteNoneFormat, w.mnu_rtf_ExportToRTF, w.mnu_rtf_Print})
        QVERIFY(w.PopupMenu_RichEdit->actions().contains(item));
    QCOMPARE(w.InsertHyperLinkButton->text(), QStringLiteral("URL"));
}

// The record is put into editing and the cursor placed at the end before the command runs;
// undoStep afterwards removes the insertion so the next call sees the original record.
QByteArray InsertAndPrintTest::insertLargestTable(const std::function<void()>& command) {
    RecordEditor& editor = *harness_->widgets().RichEdit_Content;
    harness_->clickAndEdit(harness_->record(0));
    editor.moveCursor(QTextCursor::End);
    command();
    const QByteArray bytes = editor.recordBytes();
    editor.undoStep();
    return bytes;
}

void InsertAndPrintTest::largestTableIsTheSameFromTheThreePlaces() {
    const MainFormWidgets& w = harness_->widgets();
    const QByteArray fromButton = insertLargestTable([&] { w.TableInsertButton->click(); });
    // Index 8 is the last of the nine entries, 10x10, the same table the button inserts.
    const QByteArray fromDropDown = insertLargestTable([&] { w.TableInsertItems[8]->trigger(); });
    const QByteArray fromMenu = insertLargestTable([&] { w.mnu_InsertTableItems[8]->trigger(); });
    // A 10x10 table writes \cellx once for each cell, 100 in all.
    QCOMPARE(fromButton.count("\\cellx"), 100);
    QCOMPARE(fromDropDown, fromButton);
    QCOMPARE(fromMenu, fromButton);
}

void InsertAndPrintTest::readOnlyRecordTakesNoTable() {
    // click, unlike clickAndEdit, leaves the record not editable, so even the smallest table must
    // leave its bytes unchanged.
    harness_->click(harness_->record(0));
    const QByteArray before = harness_->widgets().RichEdit_Content->recordBytes();
    harness_->widgets().mnu_InsertTableItems[0]->trigger();
    QCOMPARE(harness_->widgets().RichEdit_Content->recordBytes(), before);
}

void InsertAndPrintTest::printCommandOpensOnePreviewPerUse() {
    harness_->click(harness_->record(0));
    harness_->widgets().mnu_PrintTopic->trigger();
    // The menu item and the button each open their own preview, so two uses give two previews.
    harness_->widgets().PrintButton->click();
    const QList<TPrinterForm*> previews = harness_->form().findChildren<TPrinterForm*>();
    QCOMPARE(previews.size(), 2);
    // The preview uses the record title as the printer's document name.
    QCOMPARE(previews.first()->printer().docName(), QStringLiteral("Запись v1.0"));
    QVERIFY(previews.first()->text().toPlainText().contains(QStringLiteral("Текст записи")));
    QCOMPARE(harness_->widgets().mnu_PrintTopic->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

void InsertAndPrintTest::printCommandNeedsADocumentAndText() {
    harness_->clickAndEdit(harness_->record(0));
    // With the text cleared, the print item opens nothing; with no document shown, the editor's
    // print item opens nothing either.
    harness_->widgets().RichEdit_Content->clear();
    harness_->widgets().mnu_PrintTopic->trigger();
    harness_->form().showNoDocument();
    harness_->widgets().mnu_rtf_Print->trigger();
    QVERIFY(harness_->form().findChildren<TPrinterForm*>().isEmpty());
}

void InsertAndPrintTest::exportWritesTheShownRecord() {
    harness_->clickAndEdit(harness_->record(0));
    harness_->typeInEditor(QStringLiteral(" и ещё"));
    const QString target = harness_->path(QStringLiteral("export.rtf"));
    harness_->dialogs.choose(target);
    harness_->widgets().mnu_ExportToRTF->trigger();
    // The proposed name is the record title with its dot replaced by a hyphen: "Запись v1.0"
    // becomes "Запись v1-0".
    QCOMPARE(harness_->dialogs.fileRequests().last().proposedName, QStringLiteral("Запись v1-0"));
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file must hold the editor's current bytes, typed text included.
    QCOMPARE(written.readAll(), harness_->widgets().RichEdit_Content->recordBytes());
}

QTEST_MAIN(InsertAndPrintTest)
#include "tst_insertandprint.moc"
