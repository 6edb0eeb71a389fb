/*
 * Drives the main form through the ways a document file is opened and checks what the user is
 * asked, what the window shows and what is left on disk. Each test builds a MainFormHarness and
 * queues scripted dialog replies (answers, typed passwords, cancels, chosen files) before the form
 * acts. Afterwards it compares the transcript of dialogs shown, in order, and checks
 * scriptFinished. Files are written by fixture helpers in compressed, encrypted or uncompressed
 * form, then opened through OpenDocumentFile, the menu commands, the command line or drag and
 * drop. verifyNoDocument is the shared check that a refused open leaves the form empty.
 */
#include "window/PanelStatusBar.h"
#include "core/hostile_documents_fixture.h"
#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "app/document_files_fixture.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "app/main_form_fixture.h"
#include "records/RecordTree.h"

#include <QMimeData>
#include <QStandardPaths>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

// Registers Answer so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Answer)

namespace {

// Password of every encrypted fixture here; the "wrong password" row differs from it only in the
// case of its first letter, so the check is case-sensitive.
const QString Password = QStringLiteral("Пароль 1");
// Caption with no document; an open document adds a space, a dash and the quoted path, plus a
// suffix when encrypted, as captionForms spells out.
const QString Base = QStringLiteral("Скривора");

// Template XML compressed at level 9, the outer form the opener accepts; a level 6 stream of the
// same XML is refused in openDocument_data.
QByteArray compressedTemplate() {
    return compressLevel9(templateXml());
}
// Encryption is applied first and compression around it, so the file has the same outer form as a
// plain one and only the answer to the question decides how it is read.
QByteArray encryptedTemplate() {
    return compressLevel9(EncryptWithPassword(Password, templateXml()));
}

// A refused or cancelled open must leave no trace: no document, the bare caption, an empty
// disabled tree, and file name, password and saved digest all cleared.
void verifyNoDocument(const MainFormHarness& harness) {
    const TMainForm& form = harness.form();
    QVERIFY(!form.document().isOpen());
    QCOMPARE(form.windowTitle(), Base);
    QCOMPARE(harness.widgets().TreeView1->topLevelItemCount(), 0);
    QVERIFY(!harness.widgets().TreeView1->isEnabled());
    QVERIFY(form.document().currentFileName.isEmpty());
    QVERIFY(form.document().filePassword.isEmpty());
    QVERIFY(form.document().savedDigest.isEmpty());
}

}  // namespace

// Each slot ending in _data fills a table, and QTest runs the slot of the same name once per row
// with its values fetched by QFETCH.
class TestDocumentOpening : public QObject {
    Q_OBJECT

private slots:
    void openDocument_data();
    void openDocument();
    void documentOverInflateLimitIsRefusedNamingIt();
    void openedDocumentShowsNoRecord();
    void uncompressedDocumentIsConvertedOnce();
    void failedConversionLeavesFileAndOpensNothing();
    void openingClosesTheOpenDocumentFirst();
    void openCommandUsesTheOpenDialog();
    void fileDialogsStartInAWritableFolder_data();
    void fileDialogsStartInAWritableFolder();
    void commandLine_data();
    void commandLine();
    void droppedFiles_data();
    void droppedFiles();
    void dropOnEditableEditor_data();
    void dropOnEditableEditor();
    void captionForms_data();
    void captionForms();
    void treeBuilding_data();
    void treeBuilding();
    void newDocument();
    void convertCommand_data();
    void convertCommand();
};

// How a file on disk is opened: its bytes, the answer to the plain/encrypted question, the password
// typed (empty: none asked for), and what the user sees.
void TestDocumentOpening::openDocument_data() {
    QTest::addColumn<QByteArray>("fileContent");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("passwordReplies");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<QString>("captionEnd");  // empty: no document open

    // Transcript entries for the plain/encrypted question and for the password prompt; every row
    // lists them in the order the dialogs appear.
    const QString ask = QStringLiteral("ask confirmation string0054");
    const QString prompt = QStringLiteral("password string0051 | string0052");
    // Only the tail of the caption after the path: a closing quote, or the quote followed by the
    // encryption suffix. openDocument prefixes Base, a dash, an opening quote and the file name.
    const QString plainCaption = QStringLiteral("\"");
    const QString encryptedCaption = QStringLiteral("\" (зашифрован)");
    // Puts a second helpcontents element inside the second section, so the document holds two of
    // them and must be refused.
    QByteArray twoRoots = templateXml();
    twoRoots.replace("<section title=\"Раздел второй\">", "<section title=\"Раздел второй\"><helpcontents/>");
    // Has a root but only a subsection under it and no section, which is refused as well.
    QByteArray noSection = "<?xml version=\"1.0\"?><helpcontents><subsection title=\"A\"/></helpcontents>";

    // Yes reads the file as plain: no password is asked and the caption ends with the bare quote.
    QTest::newRow("plain as plain") << compressedTemplate() << Answer::Yes << QStringList()
                                    << QStringList{ask} << plainCaption;
    // Plain bytes read as encrypted: the password is asked and typed, then an error follows and
    // nothing opens.
    QTest::newRow("plain as encrypted") << compressedTemplate() << Answer::No << QStringList{"anything"}
                                        << QStringList{ask, prompt, "error string0053"} << QString();
    // Encrypted bytes read as plain: no prompt, and the failure shows as the general opening error
    // instead of the password error.
    QTest::newRow("encrypted as plain") << encryptedTemplate() << Answer::Yes << QStringList()
                                        << QStringList{ask, "error string0012"} << QString();
    QTest::newRow("encrypted with its password") << encryptedTemplate() << Answer::No << QStringList{Password}
                                                 << QStringList{ask, prompt} << encryptedCaption;
    // Closing the question without an answer takes the encrypted path, the same as No.
    QTest::newRow("closing the question opens as encrypted")
        << encryptedTemplate() << Answer::Closed << QStringList{Password} << QStringList{ask, prompt}
        << encryptedCaption;
    QTest::newRow("wrong password") << encryptedTemplate() << Answer::No << QStringList{"пароль 1"}
                                    << QStringList{ask, prompt, "error string0053"} << QString();
    // An empty password ends the attempt after the prompt with no error dialog, just like a
    // cancelled prompt.
    QTest::newRow("empty password") << encryptedTemplate() << Answer::No << QStringList{""}
                                    << QStringList{ask, prompt} << QString();
    QTest::newRow("cancelled password") << encryptedTemplate() << Answer::No << QStringList{"<cancel>"}
                                        << QStringList{ask, prompt} << QString();
    // Keeps only the first two bytes of a real stream and follows them with 64 filler bytes, so
    // the start matches but the rest cannot be inflated.
    QTest::newRow("damaged compression")
        << compressedTemplate().left(2) + QByteArray(64, '\x55') << Answer::Yes << QStringList()
        << QStringList{ask, "error string0012"} << QString();
    // qCompress puts a four-byte length in front of the zlib stream; mid(4) strips it, leaving a
    // bare level 6 stream that the opener does not take for its own format.
    QTest::newRow("level 6 stream is not recognised")
        << qCompress(templateXml(), 6).mid(4) << Answer::Yes << QStringList()
        << QStringList{ask, "error string0012"} << QString();
    QTest::newRow("two helpcontents") << compressLevel9(twoRoots) << Answer::Yes << QStringList()
                                      << QStringList{ask, "error string0012"} << QString();
    QTest::newRow("no section") << compressLevel9(noSection) << Answer::Yes << QStringList()
                                << QStringList{ask, "error string0012"} << QString();
}

void TestDocumentOpening::openDocument() {
    QFETCH(QByteArray, fileContent);
    QFETCH(Answer, answer);
    QFETCH(QStringList, passwordReplies);
    QFETCH(QStringList, transcript);
    QFETCH(QString, captionEnd);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = harness.path("document.scv");
    writeFileBytes(fileName, fileContent);
    // The answer to the question is queued first, then each password reply in order; the
    // "<cancel>" marker queues a cancelled prompt instead of typed text.
    harness.dialogs.answer(answer);
    for (const QString& reply : passwordReplies) {
        if (reply == QStringLiteral("<cancel>"))
            harness.dialogs.cancel();
        else
            harness.dialogs.type(reply);
    }

    form.OpenDocumentFile(fileName);

    // The transcript must match exactly, so an extra or missing dialog fails the row even when the
    // outcome is right.
    QCOMPARE(harness.dialogs.transcript(), transcript);
    QVERIFY2(harness.dialogs.scriptFinished(), qPrintable(harness.dialogs.scriptErrors().join('\n')));
    // An empty caption tail marks the rows in which nothing may open.
    if (captionEnd.isEmpty()) {
        verifyNoDocument(harness);
        return;
    }
    QCOMPARE(form.windowTitle(), Base + QStringLiteral(" - \"") + fileName + captionEnd);
    QVERIFY(harness.widgets().TreeView1->isEnabled());
    // The template has three top-level sections, as the outline in treeBuilding_data shows.
    QCOMPARE(harness.widgets().TreeView1->topLevelItemCount(), 3);
    QCOMPARE(form.document().currentFileName, fileName);
    // Only Yes opens without a password; the No and Closed rows that succeed typed Password, which
    // the form must keep for later saves.
    QCOMPARE(form.document().filePassword, answer == Answer::Yes ? QString() : Password);
    // Just after opening the document must match what was read: it holds the saved text, counts as
    // unchanged, and the file's bytes are not rewritten.
    QVERIFY(form.document().holdsSavedText());
    QVERIFY(!form.IsDocumentChanged());
    QCOMPARE(fileBytes(fileName), fileContent);
}

// With the inflate limit set through the environment to "1M", the file written by zeroBomb(10000)
// must be refused after the question, in exactly two dialogs. The error must start with the
// general opening message and name both the limit in MiB and the variable, so the user learns how
// to raise it.
void TestDocumentOpening::documentOverInflateLimitIsRefusedNamingIt() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = harness.path("bomb.scv");
    writeFileBytes(fileName, zeroBomb(10000));
    harness.dialogs.answer(Answer::Yes);
    qputenv(InflateLimitVariable, "1M");
    form.OpenDocumentFile(fileName);
    // Unset right after the call so later tests run with the default limit.
    qunsetenv(InflateLimitVariable);
    verifyNoDocument(harness);
    QCOMPARE(harness.dialogs.transcript().size(), 2);
    const QString message = harness.dialogs.messageTexts().last();
    QVERIFY2(message.startsWith(Messages::text(QStringLiteral("string0012"))) &&
                 message.contains(QStringLiteral("more than 1 MiB")) &&
                 message.contains(InflateLimitVariable),
             qPrintable(message));
}

// Leftover editor text and status panel texts are planted first, to show that opening clears them.
void TestDocumentOpening::openedDocumentShowsNoRecord() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    PanelStatusBar& status = *harness.widgets().StatusBar1;
    harness.widgets().RichEdit_Content->setPlainText(QStringLiteral("left over"));
    for (auto panel : {PanelStatusBar::CaretPanel, PanelStatusBar::DatePanel, PanelStatusBar::ModePanel,
                       PanelStatusBar::RecordKindPanel})
        status.setPanelText(panel, QStringLiteral("old"));

    QVERIFY(harness.openDocument(writeDocument(harness.path("a.scv"), templateXml())));

    QVERIFY(harness.widgets().RichEdit_Content->toPlainText().isEmpty());
    QCOMPARE(form.document().currentNode, nullptr);
    QVERIFY(form.document().contentDigest.isEmpty());
    // Caret, date and record kind panels describe the current record and are cleared since no
    // record is selected, while the mode panel keeps its text, so opening does not touch it.
    QCOMPARE(status.panelText(PanelStatusBar::CaretPanel), QString());
    QCOMPARE(status.panelText(PanelStatusBar::DatePanel), QString());
    QCOMPARE(status.panelText(PanelStatusBar::RecordKindPanel), QString());
    QCOMPARE(status.panelText(PanelStatusBar::ModePanel), QStringLiteral("old"));
}

// An uncompressed file is rewritten in compressed form on its first open, with an information
// dialog after the question; the inflated bytes equal the original XML. The second open shows only
// the question, proving the conversion happens once.
void TestDocumentOpening::uncompressedDocumentIsConvertedOnce() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = writeUncompressedDocument(harness.path("old.scv"), templateXml());

    harness.dialogs.answer(Answer::Yes);
    form.OpenDocumentFile(fileName);
    QCOMPARE(harness.dialogs.transcript(),
             (QStringList{"ask confirmation string0054", "information string0072"}));
    QVERIFY(form.document().isOpen());
    QCOMPARE(detectOuterForm(fileBytes(fileName)), OuterForm::Compressed);
    QCOMPARE(inflatedContent(fileName), templateXml());

    harness.dialogs.forgetTranscript();
    harness.dialogs.answer(Answer::Yes);
    form.OpenDocumentFile(fileName);
    QCOMPARE(harness.dialogs.transcript(), QStringList{"ask confirmation string0054"});
    QVERIFY(form.document().isOpen());
    QVERIFY(harness.dialogs.scriptFinished());
}

// When the converted file cannot be written, the information dialog is followed by the opening
// error, the file keeps its plain XML and no document is opened.
void TestDocumentOpening::failedConversionLeavesFileAndOpensNothing() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = writeUncompressedDocument(harness.unwritablePath(), templateXml());

    harness.dialogs.answer(Answer::Yes);
    form.OpenDocumentFile(fileName);

    QCOMPARE(harness.dialogs.transcript(),
             (QStringList{"ask confirmation string0054", "information string0072", "error string0012"}));
    verifyNoDocument(harness);
    QCOMPARE(fileBytes(fileName), templateXml());
}

// The open document is changed first, so opening b brings one extra confirmation ahead of the
// usual question; it is answered No and opening still goes on to b.
void TestDocumentOpening::openingClosesTheOpenDocumentFirst() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QVERIFY(harness.openDocument(writeDocument(harness.path("a.scv"), templateXml())));
    harness.changeDocument();

    harness.dialogs.answer(Answer::No).answer(Answer::Yes);
    form.OpenDocumentFile(writeDocument(harness.path("b.scv"), templateXml()));

    QCOMPARE(harness.dialogs.transcript(),
             (QStringList{"ask confirmation string0037", "ask confirmation string0054"}));
    QCOMPARE(form.document().currentFileName, harness.path("b.scv"));
    QVERIFY(harness.dialogs.scriptFinished());
}

// The first Open dialog is cancelled and shows no further dialog; the second chooses the file and
// answers the question. Both requests use the document filter, and the first one starts in the
// application folder.
void TestDocumentOpening::openCommandUsesTheOpenDialog() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = writeDocument(harness.path("a.scv"), templateXml());

    harness.dialogs.cancel();
    form.mnu_OpenClick();
    harness.dialogs.choose(fileName).answer(Answer::Yes);
    form.mnu_OpenClick();

    QCOMPARE(harness.dialogs.transcript(),
             (QStringList{"open-file Открыть документ справочника", "open-file Открыть документ справочника",
                          "ask confirmation string0054"}));
    const FileDialogRequest request = harness.dialogs.fileRequests().constFirst();
    QCOMPARE(request.filter, QStringLiteral("Документ Scrivora|*.scv"));
    QCOMPARE(request.initialFolder, QCoreApplication::applicationDirPath());
    QCOMPARE(form.document().currentFileName, fileName);
    QVERIFY(harness.dialogs.scriptFinished());
}

// The starting folder rule: a writable program folder wins, else the folder of the open document,
// else the user's standard Documents folder.
void TestDocumentOpening::fileDialogsStartInAWritableFolder_data() {
    QTest::addColumn<bool>("programFolderWritable");
    QTest::addColumn<bool>("documentOpen");
    QTest::addColumn<QString>("expected");  // "program", "document" or "documents"
    QTest::newRow("portable copy") << true << true << "program";
    QTest::newRow("installed, document open") << false << true << "document";
    QTest::newRow("installed, no document") << false << false << "documents";
}

void TestDocumentOpening::fileDialogsStartInAWritableFolder() {
    QFETCH(bool, programFolderWritable);
    QFETCH(bool, documentOpen);
    QFETCH(QString, expected);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QTemporaryDir program;
    // A folder that does not exist stands for one the user may not write to, even for root.
    form.setProgramFolder(programFolderWritable ? program.path() : program.filePath("missing"));
    QTemporaryDir documents;
    const QString fileName = writeDocument(documents.filePath("a.scv"), templateXml());
    if (documentOpen) QVERIFY(harness.openDocument(fileName));
    const QString folder = expected == "program" ? program.path()
                           : expected == "document"
                               ? documents.path()
                               : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    // Open and Save dialogs must follow the same rule.
    QCOMPARE(form.openDialogRequest().initialFolder, folder);
    QCOMPARE(form.saveDialogRequest().initialFolder, folder);
}

// A file name is joined to the test folder, so "." names the folder itself and "missing.scv" a
// file that is never written.
void TestDocumentOpening::commandLine_data() {
    QTest::addColumn<QString>("argument");  // a file name in the test folder, or "" for none
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<bool>("opened");
    const QString ask = QStringLiteral("ask confirmation string0054");
    const QString prompt = QStringLiteral("password string0051 | string0052");

    QTest::newRow("No, then cancel the password")
        << "doc.scv" << QStringList{"no", "cancel"} << QStringList{ask, prompt} << false;
    QTest::newRow("Yes opens as plain") << "doc.scv" << QStringList{"yes"} << QStringList{ask} << true;
    QTest::newRow("file that does not exist") << "missing.scv" << QStringList() << QStringList() << false;
    QTest::newRow("a folder is no document") << "." << QStringList() << QStringList() << false;
    QTest::newRow("no argument") << "" << QStringList() << QStringList() << false;
}

void TestDocumentOpening::commandLine() {
    QFETCH(QString, argument);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, transcript);
    QFETCH(bool, opened);
    MainFormHarness harness;
    writeDocument(harness.path("doc.scv"), templateXml());
    // Replies are queued in order: "cancel" cancels the password prompt, "yes" and "no" answer the
    // question.
    for (const QString& reply : replies) {
        if (reply == "cancel")
            harness.dialogs.cancel();
        else
            harness.dialogs.answer(reply == "yes" ? Answer::Yes : Answer::No);
    }
    // onShown runs whenever a scripted dialog appears and records whether any top-level window was
    // visible then, so a question asked after the main window shows would fail the row.
    bool windowShownWhenAsked = false;
    harness.dialogs.onShown = [&] {
        for (const QWidget* window : QApplication::topLevelWidgets())
            windowShownWhenAsked |= window->isVisible();
    };

    const QStringList arguments = argument.isEmpty() ? QStringList() : QStringList{harness.path(argument)};
    // The argument list is handed to makeForm, so the document is opened while the form is being
    // built and before it is shown.
    TMainForm& form = harness.makeForm(arguments);

    QCOMPARE(harness.dialogs.transcript(), transcript);
    QVERIFY(!form.isVisible());
    QVERIFY(!windowShownWhenAsked);
    QCOMPARE(form.document().isOpen(), opened);
    // With an open document the caption carries the full path from the argument; otherwise it
    // stays at Base.
    QCOMPARE(form.windowTitle(), opened ? Base + " - \"" + arguments.first() + '"' : Base);
    QVERIFY(harness.dialogs.scriptFinished());
}

// Only the first dropped URL decides; the extension must be ".scv" in lower case, and an
// unsuitable first file refuses the whole drop even when a document follows it.
void TestDocumentOpening::droppedFiles_data() {
    QTest::addColumn<QStringList>("dropped");  // names in the test folder
    QTest::addColumn<QString>("openedName");   // empty: nothing is opened or asked
    QTest::newRow("three files open the first only") << QStringList{"a.scv", "b.scv", "c.scv"} << "a.scv";
    QTest::newRow("extension in capitals") << QStringList{"CAPS.SCV"} << "";
    QTest::newRow("first file of another kind") << QStringList{"notes.txt", "a.scv"} << "";
    QTest::newRow("blank after the extension is trimmed for the test only")
        << QStringList{"blank.scv "} << "blank.scv ";
    QTest::newRow("document that does not exist") << QStringList{"missing.scv"} << "";
}

void TestDocumentOpening::droppedFiles() {
    QFETCH(QStringList, dropped);
    QFETCH(QString, openedName);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    QList<QUrl> urls;
    for (const QString& name : dropped) {
        // Every name except "missing.scv" is written as a template document, so only that row
        // drops a path that does not exist.
        if (name != "missing.scv") writeDocument(harness.path(name), templateXml());
        urls << QUrl::fromLocalFile(harness.path(name));
    }
    // An answer is queued only when something should open; in the other rows any dialog would
    // leave the transcript non-empty and fail the check.
    if (!openedName.isEmpty()) harness.dialogs.answer(Answer::Yes);

    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    // The drag is accepted on entry in every row, even in those where the drop later opens
    // nothing.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);

    QCOMPARE(form.document().isOpen(), !openedName.isEmpty());
    QCOMPARE(form.document().currentFileName, openedName.isEmpty() ? QString() : harness.path(openedName));
    // A successful drop shows only the plain/encrypted question; a refused one shows nothing.
    QCOMPARE(harness.dialogs.transcript().size(), openedName.isEmpty() ? 0 : 1);
    QVERIFY(harness.dialogs.scriptFinished());
}

// A document dropped on the editor of an editable record must open instead of inserting its URL as
// text, while a plain text drop keeps inserting text.
void TestDocumentOpening::dropOnEditableEditor_data() {
    QTest::addColumn<bool>("document");  // a ".scv" file, else a piece of text
    QTest::newRow("document opens, its name is not typed") << true;
    QTest::newRow("text goes into the record as before") << false;
}

void TestDocumentOpening::dropOnEditableEditor() {
    QFETCH(bool, document);
    MainFormHarness harness;
    harness.makeForm();
    // A record is opened for editing first so the editor accepts drops at all.
    QVERIFY(harness.openDocument(writeDocument(harness.path("first.scv"), templateXml())));
    harness.editFirstRecord();
    RecordEditor& editor = *harness.widgets().RichEdit_Content;
    QVERIFY(editor.isEditable());
    const QString shownText = editor.toPlainText();
    writeDocument(harness.path("second.scv"), templateXml());
    QMimeData data;
    if (document) {
        // The document drop carries the URL both as a URL and as text, which a text editor would
        // otherwise paste.
        data.setUrls({QUrl::fromLocalFile(harness.path("second.scv"))});
        data.setText(QUrl::fromLocalFile(harness.path("second.scv")).toString());
        harness.dialogs.answer(Answer::Yes);
    } else {
        data.setText(QStringLiteral("dropped words"));
    }

    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Drag events go to the viewport, where the editor handles them; the move event is sent before
    // the drop as a real drag would.
    QApplication::sendEvent(editor.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &move);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &drop);

    // No file URL may reach the record text in either case.
    QVERIFY(!editor.toPlainText().contains(QStringLiteral("file://")));
    QCOMPARE(harness.form().document().currentFileName, harness.path(document ? "second.scv" : "first.scv"));
    // The text drop lands before the text already shown, since the drop point is at the top left
    // corner.
    if (!document) QCOMPARE(editor.toPlainText(), QStringLiteral("dropped words") + shownText);
    QVERIFY(harness.dialogs.scriptFinished());
}

// "%1" is replaced by the path, which holds a space and Cyrillic letters, showing that the caption
// quotes the path unchanged.
void TestDocumentOpening::captionForms_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expected");  // "%1" stands for the document's path
    QTest::newRow("no document") << "none"
                                 << "Скривора";
    QTest::newRow("plain document") << "plain"
                                    << "Скривора - \"%1\"";
    QTest::newRow("encrypted document") << "encrypted"
                                        << "Скривора - \"%1\" (зашифрован)";
    QTest::newRow("new document") << "new"
                                  << "Скривора - \"Новый документ (без сохранения)\"";
    QTest::newRow("closed document") << "closed"
                                     << "Скривора";
}

void TestDocumentOpening::captionForms() {
    QFETCH(QString, state);
    QFETCH(QString, expected);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = harness.path("Мой документ.scv");
    // "closed" opens the plain document first and closes it below, so the caption must fall back
    // to Base.
    if (state == "plain" || state == "closed")
        QVERIFY(harness.openDocument(writeDocument(fileName, templateXml())));
    if (state == "encrypted")
        QVERIFY(harness.openDocument(writeDocument(fileName, templateXml(), Password), Password));
    if (state == "new") form.mnu_NewDocumentClick();
    if (state == "closed") form.mnu_CloseFileClick();

    QCOMPARE(form.windowTitle(), expected.contains("%1") ? expected.arg(fileName) : expected);
}

// treeOutline writes each node as its title, a slash and a number, a plus on some nodes, and its
// children in parentheses separated by spaces. In the template row only the first section and its
// descendants carry the plus.
void TestDocumentOpening::treeBuilding_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("outline");
    const QString item = QStringLiteral("Первый совет/2 Второй совет/2 Третий совет/2");
    const QString openSection =
        QStringLiteral("/1+(Параграф 1/1+(%1) Параграф 2/1+(%1) Параграф 3/1+(%1))").arg(item);
    const QString closedSection =
        QStringLiteral("/0(Параграф 1/0(%1) Параграф 2/0(%1) Параграф 3/0(%1))").arg(item);
    QTest::newRow("template") << templateXml()
                              << "Раздел первый" + openSection + " Раздел второй" + closedSection +
                                     " Раздел третий" + closedSection;
    // A root element with a title becomes the only top-level node, with the sections under it.
    QTest::newRow("titled root is the single top node")
        << QByteArray(
               "<helpcontents title='Root'><section title='A'><item title='x'/></section>"
               "<section title='B'><subsection title='C'/></section></helpcontents>")
        << "Root/1+(A/1+(x/2) B/1+(C/0))";
    // The untitled group element adds no node of its own: its titled child x appears right under
    // A, and the item with an empty title is left out.
    QTest::newRow("untitled element lifts its children")
        << QByteArray(
               "<helpcontents><section title='A'><group><item title='x'/><item title=''/></group>"
               "</section></helpcontents>")
        << "A/1+(x/2)";
    // Here the first top-level node A has no children, so B and C carry the plus instead, while
    // C's child D does not.
    QTest::newRow("first top node without children opens the top level")
        << QByteArray(
               "<helpcontents><section title='A'/><section title='B'><item title='x'/></section>"
               "<section title='C'><subsection title='D'><item title='y'/></subsection></section>"
               "</helpcontents>")
        << "A/0 B/1+(x/2) C/1+(D/0(y/2))";
}

void TestDocumentOpening::treeBuilding() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, outline);
    MainFormHarness harness;
    harness.makeForm();

    QVERIFY(harness.openDocument(writeDocument(harness.path("tree.scv"), xml)));

    QCOMPARE(treeOutline(*harness.widgets().TreeView1), outline);
}

// A new document asks nothing, has no file name or password, shows the template's first section
// and counts as unchanged.
void TestDocumentOpening::newDocument() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();

    form.mnu_NewDocumentClick();

    QVERIFY(form.document().isOpen());
    QVERIFY(form.document().currentFileName.isEmpty());
    QVERIFY(form.document().filePassword.isEmpty());
    QCOMPARE(harness.widgets().TreeView1->topLevelItem(0)->text(0), QStringLiteral("Раздел первый"));
    QVERIFY(!form.IsDocumentChanged());
    QVERIFY(harness.dialogs.transcript().isEmpty());
}

// The convert command works on a file chosen in the Open dialog without opening it; an empty
// content column means the dialog is cancelled.
void TestDocumentOpening::convertCommand_data() {
    QTest::addColumn<QByteArray>("fileContent");  // empty: the dialog is cancelled
    QTest::addColumn<bool>("unwritable");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("messages");  // after the Open dialog
    QTest::addColumn<bool>("converted");
    const QString ask = QStringLiteral("ask confirmation string0068");
    // The bytes are not a document at all, to show that conversion compresses any uncompressed
    // content as it is.
    const QByteArray other = QByteArray("\x01\x02 not a document", 17);

    QTest::newRow("dialog cancelled") << QByteArray() << false << Answer::Yes << QStringList() << false;
    // An already compressed file gets only a warning and is neither asked about nor rewritten.
    QTest::newRow("already compressed")
        << compressedTemplate() << false << Answer::Yes << QStringList{"warning string0071"} << false;
    QTest::newRow("answered No") << templateXml() << false << Answer::No << QStringList{ask} << false;
    QTest::newRow("closed without answer")
        << templateXml() << false << Answer::Closed << QStringList{ask} << false;
    QTest::newRow("XML converted") << templateXml() << false << Answer::Yes
                                   << QStringList{ask, "information string0069"} << true;
    QTest::newRow("any content converted")
        << other << false << Answer::Yes << QStringList{ask, "information string0069"} << true;
    QTest::newRow("file cannot be written")
        << templateXml() << true << Answer::Yes << QStringList{ask, "error string0070"} << false;
}

void TestDocumentOpening::convertCommand() {
    QFETCH(QByteArray, fileContent);
    QFETCH(bool, unwritable);
    QFETCH(Answer, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, converted);
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    const QString fileName = unwritable ? harness.unwritablePath() : harness.path("old.scv");
    if (fileContent.isEmpty()) {
        harness.dialogs.cancel();
    } else {
        writeFileBytes(fileName, fileContent);
        harness.dialogs.choose(fileName);
        // The answer is queued only in rows that expect the question, so no reply is left unused
        // in the others.
        if (messages.value(0) == "ask confirmation string0068") harness.dialogs.answer(answer);
    }

    form.mnu_ConvertFileToNewFormatClick();

    QCOMPARE(harness.dialogs.transcript(), QStringList{"open-file Открыть документ справочника"} + messages);
    if (!fileContent.isEmpty()) {
        // The file changes only in the converted rows, and there its inflated content equals the
        // original bytes.
        QCOMPARE(fileBytes(fileName) == fileContent, !converted);
        if (converted) QCOMPARE(inflatedContent(fileName), fileContent);
    }
    // Converting never opens the document, whatever the outcome.
    QVERIFY(!form.document().isOpen());
    QVERIFY(harness.dialogs.scriptFinished());
}

QTEST_MAIN(TestDocumentOpening)
#include "tst_documentopening.moc"
