/*
 * Tests the main window's Save, Save As, Close File and Exit commands. Each test builds a fresh
 * MainFormHarness and queues replies on harness.dialogs before calling a menu handler. Every
 * dialog shown adds one line to the harness transcript. The test then checks the transcript, the
 * bytes on disk, the window caption and the document's changed flag. Files are read back with
 * savedXml and inflatedContent so that the written XML can be compared with the in-memory XMLData.
 */
#include "app/document_files_fixture.h"
#include "app/record_fixture.h"
#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "rtf/RtfPlainText.h"
#include "support/document_builder_fixture.h"
#include "window/PanelStatusBar.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

// Registers Answer with the meta-type system so that QTest::addColumn<Answer>, QFETCH and the
// QList<Answer> column in closeWindow_data can carry it.
Q_DECLARE_METATYPE(Answer)

namespace {

// The same password writes the encrypted fixture file, opens it, and is passed to
// EncryptWithPassword when the saved bytes are compared.
const QString Password = QStringLiteral("Пароль 1");
// The whole caption when no document is open; caption() and the untitled caption both start with
// it.
const QString Base = QStringLiteral("Скривора");
// The transcript line expected each time the save-file dialog is shown.
const QString SaveDialog = QStringLiteral("save-file Сохранить документ справочника");
// The saved XML of a new document is checked not to contain this attribute text.
const QString TemplateUpdateDate = QStringLiteral("update_date=\"02.07.2015 10:00:00\"");

// For "x.scv" this gives Base followed by ` - "x.scv"`; an encrypted document adds a further
// suffix after it.
QString caption(const QString& fileName) {
    return Base + " - \"" + fileName + '"';
}

// The words of a stored record, which the editor stores as RTF.
}  // namespace

// Each slot is one QtTest case, and each _data slot supplies the rows for the slot of the same
// name without the suffix.
class TestDocumentSaving : public QObject {
    Q_OBJECT

private slots:
    void saveNewDocumentAsksForName();
    void saveAsKeepsTheDocumentBoundToItsFile();
    void saveAsOntoExistingFile_data();
    void saveAsOntoExistingFile();
    void saveEncryptedDocument();
    void saveLeavesEditorReadOnly();
    void saveStoresTheEditedRecord();
    void editedTextStaysWithTheShownRecord();
    void failedSaveKeepsOldFileAndChangedState();
    void longSaveKeepsTheWindowAnswering_data();
    void longSaveKeepsTheWindowAnswering();
    void closeFile_data();
    void closeFile();
    void closeWindow_data();
    void closeWindow();
};

// A new document has no file, so the first Save must show the save dialog with the document filter
// and the application folder. The second Save must write again to the same name without asking,
// even after the file was deleted.
void TestDocumentSaving::saveNewDocumentAsksForName() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = harness.path("new.scv");
    form.mnu_NewDocumentClick();

    // The save dialog is answered from the script, so the file name is queued before Save is
    // triggered.
    harness.dialogs.choose(fileName);
    form.mnu_SaveClick();

    QCOMPARE(harness.dialogs.transcript(), QStringList{SaveDialog});
    const FileDialogRequest request = harness.dialogs.fileRequests().constFirst();
    QCOMPARE(request.filter, QStringLiteral("Документ Scrivora|*.scv"));
    QCOMPARE(request.initialFolder, QCoreApplication::applicationDirPath());
    QCOMPARE(form.windowTitle(), caption(fileName));
    QCOMPARE(form.document().currentFileName, fileName);
    // The file is expected in its compressed outer form, not as plain XML.
    QCOMPARE(detectOuterForm(fileBytes(fileName)), OuterForm::Compressed);
    QCOMPARE(savedXml(fileName), form.document().XMLData.xmlText());
    QVERIFY(!savedXml(fileName).contains(TemplateUpdateDate.toUtf8()));
    QVERIFY(!form.IsDocumentChanged());

    // Clearing the transcript lets the second Save show that it asks nothing, and removing the
    // file proves that Save really writes again.
    harness.dialogs.forgetTranscript();
    QFile::remove(fileName);
    form.mnu_SaveClick();
    QVERIFY(harness.dialogs.transcript().isEmpty());
    QVERIFY(QFile::exists(fileName));
    QVERIFY(harness.dialogs.scriptFinished());
}

// Save As writes the copy to fileB and shows that name in the caption, but currentFileName stays
// on fileA. A later plain Save therefore writes to fileA, and the caption returns to it.
void TestDocumentSaving::saveAsKeepsTheDocumentBoundToItsFile() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileA = writeDocument(harness.path("a.scv"), templateXml());
    const QString fileB = harness.path("b.scv");
    QVERIFY(harness.openDocument(fileA));

    harness.dialogs.choose(fileB);
    form.mnu_SaveAsClick();

    QCOMPARE(harness.dialogs.transcript(),
             (QStringList{SaveDialog, "information " + Messages::text("string0062") + fileB + '"'}));
    QCOMPARE(savedXml(fileB), form.document().XMLData.xmlText());
    // The opened file keeps exactly the bytes it was written with.
    QCOMPARE(savedXml(fileA), templateXml());
    QCOMPARE(form.windowTitle(), caption(fileB));
    QCOMPARE(form.document().currentFileName, fileA);

    harness.dialogs.forgetTranscript();
    harness.changeDocument();
    form.mnu_SaveClick();
    QVERIFY(harness.dialogs.transcript().isEmpty());
    QCOMPARE(savedXml(fileA), form.document().XMLData.xmlText());
    // The change made after Save As reached only fileA, so the two files now differ.
    QVERIFY(savedXml(fileA) != savedXml(fileB));
    QCOMPARE(form.windowTitle(), caption(fileA));
    QVERIFY(harness.dialogs.scriptFinished());
}

// Each row pairs the reply to the overwrite question with whether the existing file ends up
// replaced.
void TestDocumentSaving::saveAsOntoExistingFile_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("No writes nothing") << Answer::No << false;
    QTest::newRow("Yes replaces the file") << Answer::Yes << true;
    QTest::newRow("Esc or closing the question writes nothing") << Answer::Closed << false;
}

void TestDocumentSaving::saveAsOntoExistingFile() {
    QFETCH(Answer, answer);
    QFETCH(bool, replaced);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    // The marker bytes are not a document; they only let the test tell an untouched file from an
    // overwritten one.
    const QString existing = writeUncompressedDocument(harness.path("existing.scv"), "keep me");
    form.mnu_NewDocumentClick();

    harness.dialogs.choose(existing).answer(answer);
    form.mnu_SaveAsClick();

    // The overwrite question always follows the dialog, and the information message appears only
    // when the file is written.
    QStringList expected{SaveDialog, "ask warning string0061"};
    if (replaced) expected << "information " + Messages::text("string0062") + existing + '"';
    QCOMPARE(harness.dialogs.transcript(), expected);
    QCOMPARE(fileBytes(existing) == "keep me", !replaced);
    // When nothing is written, the new document stays unnamed and keeps the untitled caption, Base
    // plus the string0036 text.
    QCOMPARE(form.document().currentFileName, replaced ? existing : QString());
    QCOMPARE(form.windowTitle(), replaced ? caption(existing) : Base + Messages::text("string0036"));
    QVERIFY(harness.dialogs.scriptFinished());
}

// Saving a document that was opened with a password writes it encrypted with that same password,
// asks nothing, and adds a suffix to the caption.
void TestDocumentSaving::saveEncryptedDocument() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = writeDocument(harness.path("secret.scv"), templateXml(), Password);
    QVERIFY(harness.openDocument(fileName, Password));
    harness.changeDocument();

    form.mnu_SaveClick();

    const QByteArray xml = form.document().XMLData.xmlText();
    // The compression wraps the cipher text. Comparing with a fresh EncryptWithPassword call
    // requires the same password and XML to give the same bytes.
    QCOMPARE(inflatedContent(fileName), EncryptWithPassword(Password, xml));
    QCOMPARE(form.windowTitle(), caption(fileName) + " (зашифрован)");
    QVERIFY(!form.IsDocumentChanged());
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

// After a save, the read-only editor, the mode panel text, the lock menu text and the checked lock
// button must all agree, and a second save must keep the editor locked.
void TestDocumentSaving::saveLeavesEditorReadOnly() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const MainFormWidgets& widgets = harness.widgets();
    QVERIFY(!widgets.RichEdit_Content->isReadOnly());
    form.mnu_NewDocumentClick();

    harness.dialogs.choose(harness.path("new.scv"));
    form.mnu_SaveClick();

    QVERIFY(widgets.RichEdit_Content->isReadOnly());
    QCOMPARE(widgets.StatusBar1->panelText(PanelStatusBar::ModePanel), Messages::text("string0004"));
    QCOMPARE(widgets.mnu_Lock->text(), Messages::text("string0006"));
    QVERIFY(widgets.LockButton->isChecked());

    form.mnu_SaveClick();
    QVERIFY(widgets.RichEdit_Content->isReadOnly());
}

// Typing marks the document changed. Save must write the typed text into the shown record's
// content in the editor's stored form, built from recordBytes, and then lock the editor.
void TestDocumentSaving::saveStoresTheEditedRecord() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = writeDocument(harness.path("a.scv"), templateXml());
    QVERIFY(harness.openDocument(fileName));
    harness.editFirstRecord();
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    // This is the first record's text in templateXml, which lets the test confirm that
    // editFirstRecord showed the right record.
    QCOMPARE(editor.toPlainText(), QStringLiteral("Текст первого совета - Параграф 1 - Раздел первый"));
    QVERIFY(!form.IsDocumentChanged());

    editor.setPlainText(QStringLiteral("Новый текст"));
    QVERIFY(form.IsDocumentChanged());
    form.mnu_SaveClick();

    const TreeNode record = harness.widgets().TreeView1->currentItem();
    const QString stored = FindContentInXMLData(form.document().XMLData, record->element());
    // storedWords takes the words back out of the stored form so that they can be compared with
    // the typed text.
    QCOMPARE(stored, storedRecordText(editor.recordBytes()));
    QCOMPARE(storedWords(stored), QStringLiteral("Новый текст"));
    QVERIFY(savedXml(fileName).contains(stored.toUtf8()));
    QVERIFY(!form.IsDocumentChanged());
    QVERIFY(editor.isReadOnly());
}

// A selection moved without showing its record (as paging through the tree does) must not receive
// the text of the record the editor shows; the arrow keys show each record they reach.
void TestDocumentSaving::editedTextStaysWithTheShownRecord() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QVERIFY(harness.openDocument(writeDocument(harness.path("a.scv"), templateXml())));
    harness.editFirstRecord();
    RecordTree& tree = *harness.widgets().TreeView1;
    const TreeNode first = tree.currentItem();
    const TreeNode second = first->parent()->child(1);
    const QString secondText = FindContentInXMLData(form.document().XMLData, second->element());
    harness.widgets().RichEdit_Content->setPlainText(QStringLiteral("Новый текст"));

    // The selection moves to the second record without showing it, so the editor still holds the
    // first record's edited text.
    tree.setCurrentItem(second);
    form.mnu_SaveClick();

    QCOMPARE(storedWords(FindContentInXMLData(form.document().XMLData, first->element())),
             QStringLiteral("Новый текст"));
    // The second record's content must be byte for byte what it was before the save.
    QCOMPARE(FindContentInXMLData(form.document().XMLData, second->element()), secondText);

    // The Down arrow from the second record must make the third child current and load its stored
    // words into the editor.
    QTest::keyClick(&tree, Qt::Key_Down);
    QCOMPARE(form.document().currentNode, static_cast<TreeNode>(first->parent()->child(2)));
    QCOMPARE(
        harness.widgets().RichEdit_Content->toPlainText(),
        storedWords(FindContentInXMLData(form.document().XMLData, form.document().currentNode->element())));
}

// A save that cannot write must report one error naming the file. It must leave the file's bytes
// as they were and keep the document changed and bound to that name. Save As to another path must
// still work afterwards.
void TestDocumentSaving::failedSaveKeepsOldFileAndChangedState() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    // Written as it is: no temporary file fits beside this name, so a save cannot make it either.
    const QString fileName = writeFileBytes(harness.unwritablePath(), compressLevel9(templateXml()));
    const QByteArray before = fileBytes(fileName);
    QVERIFY(harness.openDocument(fileName));
    harness.changeDocument();

    form.mnu_SaveClick();

    // The error report is the only dialog shown.
    QCOMPARE(harness.dialogs.transcript().size(), 1);
    const QString report = harness.dialogs.messageTexts().constFirst();
    QVERIFY(harness.dialogs.transcript().constFirst().startsWith("error "));
    // The report must begin and end with two fixed message texts and contain the file name between
    // them.
    QVERIFY2(report.startsWith(Messages::text("string0009")) && report.endsWith(Messages::text("string0010")),
             qPrintable(report));
    QVERIFY2(report.contains(fileName), qPrintable(report));
    QCOMPARE(fileBytes(fileName), before);
    QVERIFY(form.IsDocumentChanged());
    QCOMPARE(form.document().currentFileName, fileName);

    harness.dialogs.forgetTranscript();
    const QString elsewhere = harness.path("elsewhere.scv");
    harness.dialogs.choose(elsewhere);
    form.mnu_SaveAsClick();
    QCOMPARE(savedXml(elsewhere), form.document().XMLData.xmlText());
    QVERIFY(harness.dialogs.scriptFinished());
}

// Enciphering a large document takes seconds: it runs on another thread while the window goes on with
// its events, and the progress bar's Cancel leaves the file as it was and the document changed.
void TestDocumentSaving::longSaveKeepsTheWindowAnswering_data() {
    // Each row says whether the timer presses Cancel on the visible progress dialog.
    QTest::addColumn<bool>("cancel");
    QTest::newRow("written") << false;
    QTest::newRow("cancelled") << true;
}

void TestDocumentSaving::longSaveKeepsTheWindowAnswering() {
    QFETCH(bool, cancel);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    // With 3000 generated records, the document is large enough that the encrypted save runs for a
    // noticeable time.
    const QString fileName =
        writeFileBytes(harness.path("large.scv"), compressLevel9(generateDocumentXml(3000)));
    const QByteArray before = fileBytes(fileName);
    QVERIFY(harness.openDocument(fileName));
    // Setting a password on the model makes this save encrypt, which is the slow step.
    form.document().model.setDocumentPassword(Password);
    int ticks = 0;
    bool barSeen = false;
    QTimer tick;
    // The timer can fire only while the event loop runs during mnu_SaveClick. The count of ticks
    // therefore measures how long the window kept handling events, and the same lambda finds the
    // progress dialog and cancels it in that row.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        for (QProgressDialog* bar : form.findChildren<QProgressDialog*>()) {
            if (!bar->isVisible()) continue;
            barSeen = true;
            if (cancel) bar->cancel();
        }
    });
    tick.start(20);

    form.mnu_SaveClick();

    // More than 10 ticks at 20 ms each means more than 200 ms of event handling during the save.
    QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));
    QVERIFY(barSeen);
    QVERIFY(harness.dialogs.transcript().isEmpty());
    QCOMPARE(form.IsDocumentChanged(), cancel);
    if (cancel) {
        QCOMPARE(fileBytes(fileName), before);
        // Besides keeping the old bytes, a cancelled save must leave no file named large.scv.*
        // beside the document.
        QCOMPARE(QFileInfo(fileName).dir().entryList({"large.scv.*"}, QDir::Files), QStringList());
    } else {
        QCOMPARE(inflatedContent(fileName), EncryptWithPassword(Password, form.document().XMLData.xmlText()));
    }
}

// Replies: "yes", "no", "closed" (the question closed without an answer), "cancel" (the Save dialog).
void TestDocumentSaving::closeFile_data() {
    QTest::addColumn<QString>("document");  // "file", "new" or "none"
    QTest::addColumn<QString>("change");    // "none", "xml" or "editor"
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    // The question expected before a changed document is closed.
    const QString ask = QStringLiteral("ask confirmation string0037");

    QTest::newRow("no document") << "none"
                                 << "none" << QStringList() << QStringList() << false << true;
    QTest::newRow("unchanged asks nothing") << "file"
                                            << "none" << QStringList() << QStringList() << false << true;
    QTest::newRow("changed, No drops the changes")
        << "file"
        << "xml" << QStringList{"no"} << QStringList{ask} << false << true;
    QTest::newRow("changed, Yes saves") << "file"
                                        << "xml" << QStringList{"yes"} << QStringList{ask} << true << true;
    QTest::newRow("text typed in the editor counts")
        << "file"
        << "editor" << QStringList{"yes"} << QStringList{ask} << true << true;
    QTest::newRow("question closed (Esc): nothing saved, nothing closed")
        << "file"
        << "editor" << QStringList{"closed"} << QStringList{ask} << false << false;
    // A new document has no file, so Yes leads to the save dialog, and cancelling that dialog
    // keeps the document open and unsaved.
    QTest::newRow("new document, Yes then cancel keeps it open")
        << "new"
        << "xml" << QStringList{"yes", "cancel"} << QStringList{ask, SaveDialog} << false << false;
}

void TestDocumentSaving::closeFile() {
    QFETCH(QString, document);
    QFETCH(QString, change);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, transcript);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = writeDocument(harness.path("a.scv"), templateXml());
    if (document == "file") QVERIFY(harness.openDocument(fileName));
    if (document == "new") form.mnu_NewDocumentClick();
    if (change == "xml") harness.changeDocument();
    if (change == "editor") {
        harness.editFirstRecord();
        harness.widgets().RichEdit_Content->setPlainText(QStringLiteral("typed"));
    }
    const QString typed = harness.widgets().RichEdit_Content->toPlainText();
    // Replies are queued in order. "cancel" cancels the save dialog, and any other reply answers a
    // question, where anything besides "yes" or "no" counts as Closed.
    for (const QString& reply : replies) {
        if (reply == "cancel")
            harness.dialogs.cancel();
        else
            harness.dialogs.answer(reply == "yes"  ? Answer::Yes
                                   : reply == "no" ? Answer::No
                                                   : Answer::Closed);
    }

    form.mnu_CloseFileClick();

    QCOMPARE(harness.dialogs.transcript(), transcript);
    // A row counts as saved when a.scv no longer holds the templateXml it was written with. That
    // file is never touched in the "new" and "none" rows.
    QCOMPARE(savedXml(fileName) != templateXml(), saved);
    QVERIFY(harness.dialogs.scriptFinished());
    // When the close is refused, the document stays open and changed, and the typed text stays in
    // the editor.
    if (!closed) {
        QVERIFY(form.document().isOpen());
        QVERIFY(form.IsDocumentChanged());
        QCOMPARE(harness.widgets().RichEdit_Content->toPlainText(), typed);
        return;
    }
    // A closed document leaves a bare caption, an empty disabled tree, an empty editor and no file
    // name.
    QVERIFY(!form.document().isOpen());
    QCOMPARE(form.windowTitle(), Base);
    QCOMPARE(harness.widgets().TreeView1->topLevelItemCount(), 0);
    QVERIFY(!harness.widgets().TreeView1->isEnabled());
    QVERIFY(harness.widgets().RichEdit_Content->toPlainText().isEmpty());
    QVERIFY(form.document().currentFileName.isEmpty());
    QVERIFY(harness.dialogs.scriptFinished());
}

// The save question (string0037) always comes before the exit question (string0047). Closing the
// save question ends the exit there, without the second question.
void TestDocumentSaving::closeWindow_data() {
    QTest::addColumn<QString>("document");  // "none", "unchanged" or "changed"
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    const QString save = QStringLiteral("ask confirmation string0037");
    const QString exit = QStringLiteral("ask warning string0047");

    QTest::newRow("no document closes without a question")
        << "none" << QList<Answer>() << QStringList() << false << true;
    QTest::newRow("unchanged closes without a question")
        << "unchanged" << QList<Answer>() << QStringList() << false << true;
    QTest::newRow("save and exit") << "changed" << QList<Answer>{Answer::Yes, Answer::Yes}
                                   << QStringList{save, exit} << true << true;
    QTest::newRow("saved, but No to exit keeps the window")
        << "changed" << QList<Answer>{Answer::Yes, Answer::No} << QStringList{save, exit} << true << false;
    QTest::newRow("not saved, exit") << "changed" << QList<Answer>{Answer::No, Answer::Yes}
                                     << QStringList{save, exit} << false << true;
    QTest::newRow("closing the save question keeps the window, unsaved, without the second question")
        << "changed" << QList<Answer>{Answer::Closed} << QStringList{save} << false << false;
    QTest::newRow("closing the exit question keeps the window")
        << "changed" << QList<Answer>{Answer::No, Answer::Closed} << QStringList{save, exit} << false
        << false;
}

void TestDocumentSaving::closeWindow() {
    QFETCH(QString, document);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, transcript);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = writeDocument(harness.path("a.scv"), templateXml());
    if (document != "none") QVERIFY(harness.openDocument(fileName));
    if (document == "changed") harness.changeDocument();
    for (Answer answer : answers) harness.dialogs.answer(answer);
    // The window is shown so that isVisible after Exit tells whether it really closed.
    form.show();
    // The spy counts windowClosed emissions, which must be one exactly when the window closes.
    QSignalSpy closedSignal(&form, &TMainForm::windowClosed);

    form.mnu_ExitClick();

    QCOMPARE(harness.dialogs.transcript(), transcript);
    QCOMPARE(savedXml(fileName) != templateXml(), saved);
    QCOMPARE(closedSignal.size(), closed ? 1 : 0);
    QCOMPARE(form.isVisible(), !closed);
    QCOMPARE(form.document().isOpen(), document != "none");
    // The changed flag is checked only while a document is open; a saved document must no longer
    // count as changed.
    if (form.document().isOpen()) QCOMPARE(form.IsDocumentChanged(), document == "changed" && !saved);
    QVERIFY(harness.dialogs.scriptFinished());
}

// QTEST_MAIN supplies main() with an application object, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDocumentSaving)
#include "tst_documentsaving.moc"
