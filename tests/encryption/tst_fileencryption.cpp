// The File menu's whole-document encryption: what each command writes to disk, byte for byte, and what
// it leaves alone when it cannot or may not act.
#include "app/document_files_fixture.h"
#include "app/main_form_fixture.h"
#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "filemenu/RecoveryKeeper.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "rtf/RtfPlainText.h"

#include <QAction>
#include <QRegularExpression>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

const QString Password = QStringLiteral("Пароль 1");
const QString Other = QStringLiteral("другой");
const QString Suffix = QStringLiteral(" (зашифрован)");
const QString EncryptPrompts = passwordPrompt("string0057", "string0058");
const QString ChangePrompts = passwordPrompt("string0048", "string0049");

// Checks the file as another program would find it: zlib at level 9, one line of base64, which the
// cipher turns back into the document's XML.
void verifyEncryptedFile(const QString& fileName, const QString& password, const QByteArray& xml) {
    const QByteArray bytes = fileBytes(fileName);
    QVERIFY(bytes.size() > 2);
    QCOMPARE(static_cast<unsigned char>(bytes.at(0)), 0x78);
    QCOMPARE(static_cast<unsigned char>(bytes.at(1)), 0xDA);
    const QByteArray inflated = inflatedContent(fileName);
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]+=*$"))
                 .match(QString::fromLatin1(inflated))
                 .hasMatch(),
             "not one line of base64");
    QCOMPARE(DecryptWithPassword(password, inflated), xml);
}

struct Opened {
    MainFormHarness harness;
    QString fileName;
};

// A window with a saved document open, plain unless `password` is given.
void openSaved(Opened& opened, const QString& password = QString()) {
    opened.harness.makeForm();
    opened.fileName = writeDocument(opened.harness.path("doc.scv"), templateXml(), password);
    QVERIFY(opened.harness.openDocument(opened.fileName, password));
}

// Whether a second window opens the file with `password` (empty: as a plain document) to the tree the
// first one shows.
// Opened in a second window while the first still has it open: "open anyway" to the lock's question.
bool reopensAs(const Opened& opened, const QString& password) {
    MainFormHarness other;
    other.makeForm();
    other.dialogs.answer(password.isEmpty() ? Answer::Yes : Answer::No).answer(Answer::No);
    if (!password.isEmpty()) other.dialogs.type(password);
    other.form().OpenDocumentFile(opened.fileName);
    return other.form().document().isOpen() &&
           treeOutline(*other.widgets().TreeView1) == treeOutline(*opened.harness.widgets().TreeView1);
}

}  // namespace

class TestFileEncryption : public QObject {
    Q_OBJECT

private slots:
    void encryptWritesTheEncryptedForm();
    void nothingHappensWithout_data();
    void nothingHappensWithout();
    void encryptNeverSavedDocumentWorksAfterFirstSave();
    void encryptTwiceWarns();
    void changePasswordRetiresTheOldOne();
    void decrypt_data();
    void decrypt();
    void undonePasswordIsAChange_data();
    void undonePasswordIsAChange();
    void saveAsKeepsThePassword();
    void failedSaveKeepsOldFileAndNewPassword();
    void closingWipesThePasswordAndText_data();
    void closingWipesThePasswordAndText();
};

void TestFileEncryption::encryptWritesTheEncryptedForm() {
    Opened opened;
    openSaved(opened);
    TMainForm& form = opened.harness.form();
    opened.harness.dialogs.type(Password).type(Password);

    form.widgets().mnu_CryptFile->trigger();

    QCOMPARE(opened.harness.dialogs.transcript(), QStringList({EncryptPrompts, repeatPrompt("string0057")}));
    QCOMPARE(form.document().filePassword, Password);
    verifyEncryptedFile(opened.fileName, Password, form.document().XMLData.xmlText());
    QVERIFY(form.windowTitle().endsWith(Suffix));
    QVERIFY(!form.IsDocumentChanged());
    QVERIFY(!reopensAs(opened, QString()));
    QVERIFY(reopensAs(opened, Password));
}

// A cancelled, empty or mismatching entry changes nothing; neither do change password and decrypt on a
// plain document, nor any command without a document.
void TestFileEncryption::nothingHappensWithout_data() {
    QTest::addColumn<QString>("document");  // "plain", "encrypted" or "none"
    QTest::addColumn<QString>("command");   // the menu item
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("transcript");
    const QStringList asked{EncryptPrompts, repeatPrompt("string0057")};
    QTest::newRow("encrypt cancelled") << "plain"
                                       << "mnu_CryptFile" << QStringList{} << QStringList{EncryptPrompts};
    QTest::newRow("encrypt, empty password")
        << "plain"
        << "mnu_CryptFile" << QStringList{""} << QStringList{EncryptPrompts, "plain string0050"};
    QTest::newRow("encrypt, entries differ")
        << "plain"
        << "mnu_CryptFile" << QStringList{"a", "b"} << (asked + QStringList{"plain string0025"});
    QTest::newRow("encrypt, second cancelled") << "plain"
                                               << "mnu_CryptFile" << QStringList{"a"} << asked;
    QTest::newRow("change password, cancelled")
        << "encrypted"
        << "mnu_ChangePasswordFile" << QStringList{} << QStringList{ChangePrompts};
    QTest::newRow("change password, entries differ")
        << "encrypted"
        << "mnu_ChangePasswordFile" << QStringList{"a", "b"}
        << QStringList{ChangePrompts, repeatPrompt("string0048"), "plain string0025"};
    QTest::newRow("change password, plain") << "plain"
                                            << "mnu_ChangePasswordFile" << QStringList{} << QStringList{};
    QTest::newRow("decrypt, plain") << "plain"
                                    << "mnu_DeCryptFile" << QStringList{} << QStringList{};
    for (const char* command : {"mnu_CryptFile", "mnu_ChangePasswordFile", "mnu_DeCryptFile"})
        QTest::addRow("%s, no document", command) << "none" << command << QStringList{} << QStringList{};
}

void TestFileEncryption::nothingHappensWithout() {
    QFETCH(QString, document);
    QFETCH(QString, command);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, transcript);
    Opened opened;
    openSaved(opened, document == "encrypted" ? Password : QString());
    TMainForm& form = opened.harness.form();
    if (document == "none") form.mnu_CloseFileClick();
    const QByteArray before = fileBytes(opened.fileName);
    const QString password = form.document().filePassword.view().toString();
    const QString caption = form.windowTitle();
    for (const QString& reply : replies) opened.harness.dialogs.type(reply);
    if (transcript.size() > replies.size() && !transcript.last().startsWith("plain"))
        opened.harness.dialogs.cancel();

    form.findChild<QAction*>(command)->trigger();

    QCOMPARE(opened.harness.dialogs.transcript(), transcript);
    QVERIFY(opened.harness.dialogs.scriptFinished());
    QCOMPARE(fileBytes(opened.fileName), before);
    QCOMPARE(form.document().filePassword, password);
    QCOMPARE(form.windowTitle(), caption);
}

void TestFileEncryption::encryptNeverSavedDocumentWorksAfterFirstSave() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    form.mnu_NewDocumentClick();

    form.mnu_CryptFileClick();
    QVERIFY(harness.dialogs.transcript().isEmpty());
    QVERIFY(form.document().filePassword.isEmpty());

    const QString fileName = harness.path("new.scv");
    harness.dialogs.choose(fileName);
    form.mnu_SaveClick();
    harness.dialogs.forgetTranscript();
    harness.dialogs.type(Password).type(Password);
    form.mnu_CryptFileClick();
    verifyEncryptedFile(fileName, Password, form.document().XMLData.xmlText());
    QVERIFY(harness.dialogs.scriptFinished());
}

void TestFileEncryption::encryptTwiceWarns() {
    Opened opened;
    openSaved(opened, Password);
    TMainForm& form = opened.harness.form();
    const QByteArray before = fileBytes(opened.fileName);

    form.mnu_CryptFileClick();

    QCOMPARE(opened.harness.dialogs.transcript(), QStringList{"warning string0056"});
    QCOMPARE(opened.harness.dialogs.messageTexts(), QStringList{"Этот файл уже зашифрован!"});
    QCOMPARE(fileBytes(opened.fileName), before);
    QCOMPARE(form.document().filePassword, Password);
}

void TestFileEncryption::changePasswordRetiresTheOldOne() {
    Opened opened;
    openSaved(opened, Password);
    TMainForm& form = opened.harness.form();
    opened.harness.dialogs.type(Other).type(Other);

    form.widgets().mnu_ChangePasswordFile->trigger();

    QCOMPARE(opened.harness.dialogs.transcript(), QStringList({ChangePrompts, repeatPrompt("string0048")}));
    QCOMPARE(form.document().filePassword, Other);
    verifyEncryptedFile(opened.fileName, Other, form.document().XMLData.xmlText());
    QVERIFY(form.windowTitle().endsWith(Suffix));
    QVERIFY(!reopensAs(opened, Password));
    QVERIFY(reopensAs(opened, Other));
}

// The record being edited is stored before the question, and a No does not take it back.
void TestFileEncryption::decrypt_data() {
    QTest::addColumn<Answer>("answer");
    QTest::newRow("yes") << Answer::Yes;
    QTest::newRow("no") << Answer::No;
    QTest::newRow("closed") << Answer::Closed;
}

void TestFileEncryption::decrypt() {
    QFETCH(Answer, answer);
    Opened opened;
    openSaved(opened, Password);
    TMainForm& form = opened.harness.form();
    opened.harness.editFirstRecord();
    form.widgets().RichEdit_Content->setPlainText(QStringLiteral("Правка перед расшифровкой"));
    const QByteArray before = fileBytes(opened.fileName);
    opened.harness.dialogs.answer(answer);

    form.widgets().mnu_DeCryptFile->trigger();

    QCOMPARE(opened.harness.dialogs.transcript(), QStringList{"ask warning string0059"});
    const QString stored =
        FindContentInXMLData(form.document().XMLData, form.document().currentNode->element());
    QCOMPARE(rtf::plainText(recordBytes(stored)).trimmed(), QStringLiteral("Правка перед расшифровкой"));
    if (answer == Answer::Yes) {
        QVERIFY(form.document().filePassword.isEmpty());
        QCOMPARE(savedXml(opened.fileName), form.document().XMLData.xmlText());
        QVERIFY(!form.windowTitle().endsWith(Suffix));
        QVERIFY(reopensAs(opened, QString()));
    } else {
        QCOMPARE(form.document().filePassword, Password);
        QCOMPARE(fileBytes(opened.fileName), before);
        QVERIFY(form.windowTitle().endsWith(Suffix));
        QVERIFY(form.IsDocumentChanged());
    }
}

// Each command saves the document under its new password. Undone, the password is no longer the one
// the file is under: the window must count that as a change, ask before it lets the document go and
// keep a recovery copy, or the file stays in a form the user believes is gone. Redone, the document is
// as saved again.
void TestFileEncryption::undonePasswordIsAChange_data() {
    QTest::addColumn<QString>("password");  // the document's when opened
    QTest::addColumn<QString>("command");
    QTest::newRow("decrypt") << Password << "decrypt";
    QTest::newRow("encrypt") << QString() << "encrypt";
    QTest::newRow("change password") << Password << "change";
}

void TestFileEncryption::undonePasswordIsAChange() {
    QFETCH(QString, password);
    QFETCH(QString, command);
    Opened opened;
    openSaved(opened, password);
    TMainForm& form = opened.harness.form();
    QAction* action = command == "decrypt"   ? form.widgets().mnu_DeCryptFile
                      : command == "encrypt" ? form.widgets().mnu_CryptFile
                                             : form.widgets().mnu_ChangePasswordFile;
    if (command == "decrypt")
        opened.harness.dialogs.answer(Answer::Yes);
    else
        opened.harness.dialogs.type(Other).type(Other);
    action->trigger();
    QVERIFY(!form.IsDocumentChanged());
    QUndoStack& steps = form.document().model.undoStack();

    steps.undo();

    QCOMPARE(form.document().filePassword, password);
    QVERIFY(form.IsDocumentChanged());
    RecoveryKeeper& recovery = form.recovery();
    recovery.writeNow();
    recovery.waitForWrite();
    QVERIFY(!recovery.writtenKey().isEmpty());
    opened.harness.dialogs.forgetTranscript();
    opened.harness.dialogs.answer(Answer::Closed);
    form.mnu_CloseFileClick();
    QCOMPARE(opened.harness.dialogs.transcript().size(), 1);
    QVERIFY(form.document().isOpen());

    steps.redo();
    QVERIFY(!form.IsDocumentChanged());
    QVERIFY(opened.harness.dialogs.scriptFinished());
}

void TestFileEncryption::saveAsKeepsThePassword() {
    Opened opened;
    openSaved(opened, Password);
    TMainForm& form = opened.harness.form();
    const QString copy = opened.harness.path("copy.scv");
    opened.harness.dialogs.choose(copy);

    form.mnu_SaveAsClick();

    verifyEncryptedFile(copy, Password, form.document().XMLData.xmlText());
    QCOMPARE(form.document().currentFileName, opened.fileName);
}

// The old file stays as it was; the next save writes the form the command asked for.
void TestFileEncryption::failedSaveKeepsOldFileAndNewPassword() {
    MainFormHarness harness;
    TMainForm& form = harness.makeForm();
    // Written directly: the name leaves no room for the temporary file that a save needs beside it.
    const QString fileName = writeFileBytes(harness.unwritablePath(), compressLevel9(templateXml()));
    QVERIFY(harness.openDocument(fileName));
    const QByteArray before = fileBytes(fileName);
    harness.dialogs.type(Password).type(Password);

    form.mnu_CryptFileClick();

    QCOMPARE(harness.dialogs.transcript().size(), 3);
    QVERIFY(harness.dialogs.transcript().last().startsWith("error "));
    QCOMPARE(fileBytes(fileName), before);
    QCOMPARE(form.document().filePassword, Password);

    const QString elsewhere = harness.path("elsewhere.scv");
    harness.dialogs.choose(elsewhere);
    form.mnu_SaveAsClick();
    verifyEncryptedFile(elsewhere, Password, form.document().XMLData.xmlText());
}

// The password and the deciphered text are overwritten when the document goes, not left in freed memory.
void TestFileEncryption::closingWipesThePasswordAndText_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("closed") << "closed";
    QTest::newRow("decrypted") << "decrypted";
}

void TestFileEncryption::closingWipesThePasswordAndText() {
    QFETCH(QString, how);
    Opened opened;
    openSaved(opened, Password);
    TMainForm& form = opened.harness.form();
    const QStringView password = form.document().filePassword.storage();
    QCOMPARE(password, Password);

    if (how == "closed") {
        form.mnu_CloseFileClick();
        QVERIFY(std::all_of(password.begin(), password.end(), [](QChar ch) { return ch.unicode() == 0; }));
        return;
    }
    // Decrypting can be taken back, so the password lives on in the document's history (a SecretText,
    // zeroed when it goes) until the document is closed, and nowhere else.
    opened.harness.dialogs.answer(Answer::Yes);
    form.widgets().mnu_DeCryptFile->trigger();
    QVERIFY(form.document().filePassword.isEmpty());
    QVERIFY(form.document().model.undoStack().canUndo());
    form.mnu_CloseFileClick();
    QCOMPARE(form.document().model.undoStack().count(), 0);
}

QTEST_MAIN(TestFileEncryption)
#include "tst_fileencryption.moc"
