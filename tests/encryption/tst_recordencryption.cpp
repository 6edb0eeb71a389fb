/*
 * Checks how the main form handles encrypted records by driving it through a RecordHarness opened
 * on the section that records() builds. Dialog replies are scripted on harness.dialogs before the
 * click or menu command that raises them. The dialogs' transcript lists each prompt and message in
 * order, so expectations are written as lists of transcript lines. Most cases show the encrypted
 * record through showEncrypted and act through the form's menu handlers. They then inspect the
 * stored content and attributes, the editor, the status-bar panels and recordPassword, and check
 * stored text by deciphering it with a chosen password.
 */
#include "window/PanelStatusBar.h"
#include "crypto/Cipher.h"
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "app/document_files_fixture.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "app/record_fixture.h"
#include "records/TreeNode.h"
#include "records/TreeImageList.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Password under which records() enciphers the second item's text; rows named for letter case use
// the same word with its first letter capitalised.
const QString Secret = QStringLiteral("пароль");
// Date attribute of the plain and encrypted items in records(); a test that finds it changed knows
// the record was written back.
const QString OldDate = QStringLiteral("01.01.2000 00:00:00");
// Transcript line of the prompt raised when an encrypted record is shown, built from two message
// keys.
const QString ShowPrompt = passwordPrompt("string0039", "string0040");
// Transcript lines of the message after a password that does not open the record, and of the
// message that refuses to store over a record whose password is unknown, as the rows below use
// them.
const QString WrongPassword = QStringLiteral("plain string0032");
const QString Refusal = QStringLiteral("plain string0038");

// Positions of the items in records(), passed to harness.record; the container appended after them
// in flaggedContainerAsksForItsPassword is reached as record 4.
enum Record { PlainRecord = 0, EncryptedRecord = 1, FlaggedEmptyRecord = 2, EmptyRecord = 3 };

// The second item gets Secret as itemXml's extra argument, and deciphered() under Secret yields
// its RTF, so it is stored enciphered. The third item carries the crypt flag with no text at all,
// and the fourth carries neither. commandPreconditions and encryptedRecordCarriesALock use these
// two to tell a bare flag from an encrypted text.
QString records() {
    return itemXml("Открытая", "date=\"01.01.2000 00:00:00\"", rtfText("Открытый текст")) +
           itemXml("Секрет", "date=\"01.01.2000 00:00:00\" crypt=\"true\" tag1=\"тайна\"",
                   rtfText("Секретный текст"), Secret) +
           QStringLiteral("<item title=\"Флаг без текста\" crypt=\"true\"/>") +
           QStringLiteral("<item title=\"Пустая\"/>");
}

// The two message lines the editor shows in place of the text while an encrypted record stays
// closed.
QStringList noticeLines() {
    return {Messages::text("string0041"), Messages::text("string0042")};
}

// Splitting on runs of CR and LF and dropping empty parts keeps the comparison with noticeLines
// independent of line-ending style and blank lines.
QStringList shownLines(const RecordHarness& harness) {
    return harness.widgets().RichEdit_Content->toPlainText().split(QRegularExpression("[\r\n]+"),
                                                                   Qt::SkipEmptyParts);
}

QString kindPanel(const RecordHarness& harness) {
    return harness.widgets().StatusBar1->panelText(PanelStatusBar::RecordKindPanel);
}

// The record's stored text deciphered under `password`.
QByteArray deciphered(const RecordHarness& harness, Record record, const QString& password) {
    return DecryptWithPassword(password, recordBytes(harness.content(harness.record(record))));
}

// Shows the encrypted record, answering its password prompt with `reply` (a null text cancels).
void showEncrypted(RecordHarness& harness, const QString& reply) {
    // The reply is queued before the click because the prompt is raised while the click is
    // handled.
    if (reply.isNull())
        harness.dialogs.cancel();
    else
        harness.dialogs.type(reply);
    harness.click(harness.record(EncryptedRecord));
}

// True for an empty prompt list; otherwise every text prompt must have been masked, so no typed
// password was echoed.
bool everyPromptMasked(const ScriptedUserDialogs& dialogs) {
    for (const TextPromptRequest& prompt : dialogs.prompts())
        if (prompt.echo != TextEcho::Masked) return false;
    return true;
}

}  // namespace

// Each private slot is one Qt Test case; a slot ending in _data adds the rows its namesake reads
// back with QFETCH, and each row builds its own harness.
class TestRecordEncryption : public QObject {
    Q_OBJECT

private slots:
    void showingAnEncryptedRecord_data();
    void showingAnEncryptedRecord();
    void closedRecordRefusesEveryStore_data();
    void closedRecordRefusesEveryStore();
    void openRecordIsStoredEncrypted_data();
    void openRecordIsStoredEncrypted();
    void encryptLeaveAndReturnAsksAgain();
    void flaggedContainerAsksForItsPassword();
    void commandPreconditions_data();
    void commandPreconditions();
    void decryptRequiresTheSamePassword_data();
    void decryptRequiresTheSamePassword();
    void encryptedRecordCarriesALock();
    void changePassword_data();
    void changePassword();
    void leavingTheRecordWipesItsPassword();
};

// A password that does not yield the record's RTF leaves it closed, as Cancel does, and says so.
void TestRecordEncryption::showingAnEncryptedRecord_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("transcript");
    QTest::newRow("right password") << Secret << true << QStringList{ShowPrompt};
    // A null QString makes showEncrypted script a cancel, so only the prompt appears and no
    // wrong-password message follows.
    QTest::newRow("cancel") << QString() << false << QStringList{ShowPrompt};
    // Differs from Secret only in the case of its first letter; the row expects the password to be
    // compared case-sensitively.
    QTest::newRow("wrong password: letter case")
        << "Пароль" << false << QStringList{ShowPrompt, WrongPassword};
    // An empty but non-null entry counts as a typed password, not a cancel, so it draws the
    // wrong-password message.
    QTest::newRow("empty entry") << "" << false << QStringList{ShowPrompt, WrongPassword};
}

void TestRecordEncryption::showingAnEncryptedRecord() {
    QFETCH(QString, reply);
    QFETCH(bool, opens);
    QFETCH(QStringList, transcript);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    // Taken before showing, so the check at the end can prove that showing leaves the stored text
    // untouched, even with the right password.
    const QString stored = harness.content(harness.record(EncryptedRecord));

    showEncrypted(harness, reply);

    QCOMPARE(harness.dialogs.transcript(), transcript);
    QVERIFY(everyPromptMasked(harness.dialogs));
    // recordPassword keeps the reply only when it opened the record, and stays empty after a
    // cancel or a wrong password.
    QCOMPARE(harness.form().document().recordPassword, opens ? Secret : QString());
    if (opens)
        QVERIFY(harness.widgets().RichEdit_Content->toPlainText().contains("Секретный текст"));
    else
        QCOMPARE(shownLines(harness), noticeLines());
    // The kind and date panels describe the record whether or not it was opened.
    QCOMPARE(kindPanel(harness), QStringLiteral("Зашифрованная запись"));
    QCOMPARE(harness.widgets().StatusBar1->panelText(PanelStatusBar::DatePanel),
             "Дата последнего изменения: " + OldDate);
    QCOMPARE(harness.content(harness.record(EncryptedRecord)), stored);
    // Merely showing the record must not mark the document changed.
    QVERIFY(!harness.form().IsDocumentChanged());
}

// Neither leaving the record, nor clicking it again, nor saving may store over a record whose password
// is not known; its tags are stored all the same.
void TestRecordEncryption::closedRecordRefusesEveryStore_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("store");  // "leave", "click again" or "save"
    QTest::addColumn<QStringList>("transcript");
    // Each of the three store paths runs once after a cancel and once after a wrong password, six
    // rows in all.
    for (const char* store : {"leave", "click again", "save"}) {
        QTest::addRow("cancelled, %s", store) << QString() << store << QStringList{ShowPrompt, Refusal};
        QTest::addRow("wrong password, %s", store)
            << "неверный" << store << QStringList{ShowPrompt, WrongPassword, Refusal};
    }
}

void TestRecordEncryption::closedRecordRefusesEveryStore() {
    QFETCH(QString, reply);
    QFETCH(QString, store);
    QFETCH(QStringList, transcript);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    TreeNode encrypted = harness.record(EncryptedRecord);
    const QString stored = harness.content(encrypted);
    showEncrypted(harness, reply);
    // The lock command precedes the typing here, as in each case below that edits a shown record.
    harness.form().mnu_LockClick();
    harness.typeInEditor(QStringLiteral(" и ещё"));
    // Sets the record's second tag, which the store is expected to keep although it refuses the
    // text.
    harness.typeTag(2, QStringLiteral("метка"));

    if (store == "leave") harness.click(harness.record(PlainRecord));
    // Shows the same record again, with a cancel scripted for its prompt.
    if (store == "click again") showEncrypted(harness, QString());
    if (store == "save") harness.form().mnu_SaveClick();

    // Only as many leading entries as the row expects are compared; anything after them is not
    // checked.
    QCOMPARE(harness.dialogs.transcript().mid(0, transcript.size()), transcript);
    // Content, date and crypt flag are unchanged, and the text still deciphers under Secret to the
    // original RTF, so the edit was never written.
    QCOMPARE(harness.content(encrypted), stored);
    QCOMPARE(harness.attribute(encrypted, "date"), OldDate);
    QCOMPARE(harness.attribute(encrypted, "crypt"), QStringLiteral("true"));
    QCOMPARE(harness.attribute(encrypted, "tag2"), QStringLiteral("метка"));
    QCOMPARE(deciphered(harness, EncryptedRecord, Secret), rtfText("Секретный текст"));
    // After a save, the file on disk must still hold the same ciphertext as before.
    if (store == "save") QVERIFY(savedXml(harness.path("records.scv")).contains(stored.toUtf8()));
}

// Rows for leaving the opened record and for saving it; both must write the edit back enciphered.
void TestRecordEncryption::openRecordIsStoredEncrypted_data() {
    QTest::addColumn<QString>("store");
    QTest::newRow("leave") << "leave";
    QTest::newRow("save") << "save";
}

void TestRecordEncryption::openRecordIsStoredEncrypted() {
    QFETCH(QString, store);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    TreeNode encrypted = harness.record(EncryptedRecord);
    showEncrypted(harness, Secret);
    harness.form().mnu_LockClick();
    harness.typeInEditor(QStringLiteral(" и ещё"));
    // The editor's bytes after the edit, which the stored text must decipher to.
    const QByteArray edited = harness.widgets().RichEdit_Content->recordBytes();

    if (store == "leave") harness.click(harness.record(PlainRecord));
    if (store == "save") harness.form().mnu_SaveClick();

    QCOMPARE(deciphered(harness, EncryptedRecord, Secret), edited);
    // The added words must not be readable in the stored content, showing the edit was enciphered
    // rather than stored as plain RTF.
    QVERIFY(!harness.content(encrypted).contains(QStringLiteral("и ещё")));
    QCOMPARE(harness.attribute(encrypted, "crypt"), QStringLiteral("true"));
    QVERIFY(harness.attribute(encrypted, "date") != OldDate);
    // After the store, the editor is read-only again.
    QVERIFY(harness.widgets().RichEdit_Content->isReadOnly());

    // Clearing the transcript isolates the reopening: a single prompt answered with Secret shows
    // the password was asked for again, and the edit is then visible.
    harness.dialogs.forgetTranscript();
    showEncrypted(harness, Secret);
    QCOMPARE(harness.dialogs.transcript(), QStringList{ShowPrompt});
    QVERIFY(harness.widgets().RichEdit_Content->toPlainText().contains(QStringLiteral("и ещё")));
}

// What counts is the flag and a text to decipher, not the element's name: a container so flagged is
// kept closed like a record. Its text is never stored, as for any container.
void TestRecordEncryption::flaggedContainerAsksForItsPassword() {
    // The container's text, enciphered under Secret and turned into a string byte for byte through
    // Latin-1, is placed before its child item inside the subsection element.
    const QString sealed = QString::fromLatin1(EncryptWithPassword(Secret, rtfText("Текст папки")));
    RecordHarness harness;
    QVERIFY(harness.openSection(records() + QStringLiteral("<subsection title=\"Папка\" crypt=\"true\">%1"
                                                           "<item title=\"Внутри\">x</item></subsection>")
                                                .arg(sealed)));
    // Index 4 is the subsection appended after the four items of records(); its title confirms it.
    TreeNode folder = harness.record(4);
    QCOMPARE(folder->text(0), QStringLiteral("Папка"));

    harness.dialogs.type(Secret);
    harness.click(folder);

    QCOMPARE(harness.dialogs.transcript(), QStringList{ShowPrompt});
    QVERIFY(harness.widgets().RichEdit_Content->toPlainText().contains(QStringLiteral("Текст папки")));
    QCOMPARE(kindPanel(harness), QStringLiteral("Зашифрованная запись"));
    harness.form().mnu_LockClick();
    harness.typeInEditor(QStringLiteral(" и ещё"));
    harness.click(harness.record(PlainRecord));
    // Although edited and left, the folder keeps exactly the sealed text, as a container's text is
    // not written back.
    QCOMPARE(harness.content(folder), sealed);
}

// Encrypting a plain record asks for the new password twice and enciphers the stored text at once,
// while the editor's view and digest stay as they were. The password is forgotten when the record
// is left, so a later cancelled show followed by an edit is refused.
void TestRecordEncryption::encryptLeaveAndReturnAsksAgain() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    TreeNode plain = harness.record(PlainRecord);
    harness.click(plain);
    const QString shown = harness.widgets().RichEdit_Content->toPlainText();
    const QByteArray text = harness.widgets().RichEdit_Content->recordBytes();
    // Compared after encryption to show that encrypting does not count as a change to the shown
    // text.
    const QString digest = harness.form().document().contentDigest;
    const QString password = QStringLiteral("Новый пароль 1");
    // Two replies, the new password and its repetition, in the order the two prompts appear.
    harness.dialogs.type(password).type(password);

    harness.form().mnu_tree_CryptRecordClick();

    QCOMPARE(harness.dialogs.transcript(),
             (QStringList{passwordPrompt("string0022", "string0023"), repeatPrompt("string0022")}));
    QVERIFY(everyPromptMasked(harness.dialogs));
    QCOMPARE(harness.attribute(plain, "crypt"), QStringLiteral("true"));
    QCOMPARE(deciphered(harness, PlainRecord, password), text);
    QVERIFY(harness.attribute(plain, "date") != OldDate);
    QCOMPARE(harness.form().document().recordPassword, password);
    QCOMPARE(kindPanel(harness), QStringLiteral("Зашифрованная запись"));
    QCOMPARE(harness.widgets().RichEdit_Content->toPlainText(), shown);
    QCOMPARE(harness.form().document().contentDigest, digest);
    QVERIFY(harness.widgets().RichEdit_Content->isReadOnly());

    harness.click(harness.record(EmptyRecord));
    // Leaving the record empties recordPassword, and the kind panel then describes the plain empty
    // record.
    QVERIFY(harness.form().document().recordPassword.isEmpty());
    QCOMPARE(kindPanel(harness), QStringLiteral("Обычная запись"));

    harness.dialogs.forgetTranscript();
    harness.dialogs.cancel();
    // The record, now encrypted, prompts like any other encrypted one; the cancel keeps it closed
    // with the notice shown.
    harness.click(plain);
    QCOMPARE(harness.dialogs.transcript(), QStringList{ShowPrompt});
    QCOMPARE(shownLines(harness), noticeLines());
    QCOMPARE(kindPanel(harness), QStringLiteral("Зашифрованная запись"));
    harness.form().mnu_LockClick();
    harness.typeInEditor(QStringLiteral("поверх"));
    harness.click(harness.record(EmptyRecord));
    // Leaving the edited but still closed record ends in the refusal, and the text still deciphers
    // to what was encrypted.
    QCOMPARE(harness.dialogs.transcript().last(), Refusal);
    QCOMPARE(deciphered(harness, PlainRecord, password), text);
    QVERIFY(harness.dialogs.scriptFinished());
}

// Each command acts only on a shown record with text: encrypt on a plain one, the other two on an
// encrypted one whose password is known. Otherwise nothing is asked and nothing changes.
void TestRecordEncryption::commandPreconditions_data() {
    QTest::addColumn<int>("record");     // -1: no record shown
    QTest::addColumn<QString>("reply");  // the password given when the record is shown; null cancels
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("firstDialog");  // empty: the command does nothing
    const QString encrypt = passwordPrompt("string0022", "string0023");
    const QString change = QStringLiteral("password string0027 | ") +
                           QStringLiteral(
                               "Введите новый пароль для шифрования текущей записи. Запишите или "
                               "запомните его - в противном случае расшифровать данные будет "
                               "невозможно!");
    const QString decrypt = QStringLiteral("ask confirmation string0029");
    // One row per state, giving for each command the first dialog expected; an empty string means
    // that command must ask nothing. Only the open encrypted record accepts change and decrypt,
    // and only the plain record with text accepts encrypt.
    const struct {
        const char* name;
        int record;
        QString reply;
        QString encrypt, change, decrypt;
    } states[] = {
        {"no record shown", -1, QString(), "", "", ""},
        {"plain record", PlainRecord, QString(), encrypt, "", ""},
        {"plain record without text", EmptyRecord, QString(), "", "", ""},
        {"encrypted flag without text", FlaggedEmptyRecord, QString(), "", "", ""},
        {"open encrypted record", EncryptedRecord, Secret, "", change, decrypt},
        {"closed encrypted record", EncryptedRecord, QString(), "", "", ""},
        {"encrypted record under a wrong password", EncryptedRecord, "неверный", "", "", ""},
    };
    // Seven states times three commands give twenty-one rows.
    for (const auto& state : states) {
        QTest::addRow("%s: encrypt", state.name) << state.record << state.reply << "encrypt" << state.encrypt;
        QTest::addRow("%s: change", state.name) << state.record << state.reply << "change" << state.change;
        QTest::addRow("%s: decrypt", state.name) << state.record << state.reply << "decrypt" << state.decrypt;
    }
}

void TestRecordEncryption::commandPreconditions() {
    QFETCH(int, record);
    QFETCH(QString, reply);
    QFETCH(QString, command);
    QFETCH(QString, firstDialog);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    // The encrypted record is shown through its prompt with the row's reply; -1 leaves no record
    // shown.
    if (record == EncryptedRecord)
        showEncrypted(harness, reply);
    else if (record >= 0)
        harness.click(harness.record(record));
    // Captured after showing, so only the command's own effect is compared at the end.
    const QByteArray xml = harness.form().document().XMLData.xmlText();
    harness.dialogs.forgetTranscript();
    // A command that should act is stopped at its first dialog: No for the decrypt confirmation, a
    // cancel for the password prompts. The transcript then holds that one dialog, and the document
    // must be unchanged.
    if (!firstDialog.isEmpty()) {
        if (command == "decrypt")
            harness.dialogs.answer(Answer::No);
        else
            harness.dialogs.cancel();
    }

    // The tree's menu offers the command only where it acts.
    const MainFormWidgets& w = harness.widgets();
    QAction* item = command == "encrypt"  ? w.mnu_tree_CryptRecord
                    : command == "change" ? w.mnu_tree_ChangePasswordRecord
                                          : w.mnu_tree_DeCryptRecord;
    // Emitting aboutToShow makes the menu update its items; the item for this command must be
    // enabled exactly when the row expects it to act.
    emit w.PopupMenu_TreeView->aboutToShow();
    QCOMPARE(item->isEnabled(), !firstDialog.isEmpty());
    emit w.PopupMenu_TreeView->aboutToHide();
    // After the menu hides, the item is enabled again whatever the state, so the handler called
    // next must check the preconditions on its own.
    QVERIFY(item->isEnabled());

    if (command == "encrypt") harness.form().mnu_tree_CryptRecordClick();
    if (command == "change") harness.form().mnu_tree_ChangePasswordRecordClick();
    if (command == "decrypt") harness.form().mnu_tree_DeCryptRecordClick();

    QCOMPARE(harness.dialogs.transcript(), firstDialog.isEmpty() ? QStringList() : QStringList{firstDialog});
    QCOMPARE(harness.form().document().XMLData.xmlText(), xml);
    QVERIFY(harness.dialogs.scriptFinished());
}

void TestRecordEncryption::decryptRequiresTheSamePassword_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("password");  // null: not asked
    QTest::addColumn<bool>("decrypts");
    QTest::addColumn<QStringList>("transcript");
    const QString ask = QStringLiteral("ask confirmation string0029");
    const QString prompt = passwordPrompt("string0030", "string0031");
    // Closing the confirmation counts as No: no password is asked and the record stays encrypted.
    QTest::newRow("No to the question") << Answer::No << QString() << false << QStringList{ask};
    QTest::newRow("question closed") << Answer::Closed << QString() << false << QStringList{ask};
    // Differs from Secret only in its first letter's case; decrypting compares the password
    // case-sensitively and reports a wrong one.
    QTest::newRow("password differs in letter case")
        << Answer::Yes << "Пароль" << false << QStringList{ask, prompt, WrongPassword};
    QTest::newRow("same password") << Answer::Yes << Secret << true << QStringList{ask, prompt};
}

void TestRecordEncryption::decryptRequiresTheSamePassword() {
    QFETCH(Answer, answer);
    QFETCH(QString, password);
    QFETCH(bool, decrypts);
    QFETCH(QStringList, transcript);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    TreeNode encrypted = harness.record(EncryptedRecord);
    const QString stored = harness.content(encrypted);
    // The record is opened with Secret first, since decrypt acts only on an open encrypted record.
    showEncrypted(harness, Secret);
    const QByteArray shown = harness.widgets().RichEdit_Content->recordBytes();
    harness.dialogs.forgetTranscript();
    // The answer to the confirmation, then a password only for rows that reach the prompt.
    harness.dialogs.answer(answer);
    if (!password.isNull()) harness.dialogs.type(password);

    harness.form().mnu_tree_DeCryptRecordClick();

    QCOMPARE(harness.dialogs.transcript(), transcript);
    QVERIFY(everyPromptMasked(harness.dialogs));
    // On success the crypt attribute reads NoDataMarker and the content becomes the stored form of
    // the editor's bytes; otherwise both stay as they were.
    QCOMPARE(harness.attribute(encrypted, "crypt"), decrypts ? NoDataMarker : QStringLiteral("true"));
    QCOMPARE(harness.content(encrypted), decrypts ? storedRecordText(shown) : stored);
    QCOMPARE(harness.attribute(encrypted, "date") != OldDate, decrypts);
    // recordPassword is cleared on success and keeps Secret otherwise.
    QCOMPARE(harness.form().document().recordPassword, decrypts ? QString() : Secret);
    QCOMPARE(kindPanel(harness),
             decrypts ? QStringLiteral("Обычная запись") : QStringLiteral("Зашифрованная запись"));

    harness.click(harness.record(PlainRecord));
    harness.dialogs.forgetTranscript();
    // On return, a record that is still encrypted prompts again and is answered with Secret, while
    // a decrypted one is shown without any dialog.
    if (!decrypts) harness.dialogs.type(Secret);
    harness.click(encrypted);
    QCOMPARE(harness.dialogs.transcript().isEmpty(), decrypts);
    QVERIFY(harness.dialogs.scriptFinished());
}

namespace {

// Compares the icon the node's model index gives for Qt::DecorationRole with the locked-record
// icon by QIcon::cacheKey, which copies of one icon share.
bool showsLock(TreeNode node) {
    return node->index().data(Qt::DecorationRole).value<QIcon>().cacheKey() ==
           TreeImageList::lockedRecordIcon().cacheKey();
}

}  // namespace

// Only the record with both the crypt flag and text shows the lock; the flagged empty record, the
// plain ones and the section do not. Decrypting the record removes its lock.
void TestRecordEncryption::encryptedRecordCarriesALock() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    QVERIFY(showsLock(harness.record(EncryptedRecord)));
    QVERIFY(!showsLock(harness.record(PlainRecord)));
    QVERIFY(!showsLock(harness.record(FlaggedEmptyRecord)));
    QVERIFY(!showsLock(harness.record(EmptyRecord)));
    QVERIFY(!showsLock(harness.section()));

    showEncrypted(harness, Secret);
    // Yes to the confirmation, then Secret to the password prompt.
    harness.dialogs.answer(Answer::Yes).type(Secret);
    harness.form().mnu_tree_DeCryptRecordClick();

    QCOMPARE(harness.attribute(harness.record(EncryptedRecord), "crypt"), NoDataMarker);
    QVERIFY(!showsLock(harness.record(EncryptedRecord)));
    QVERIFY(harness.dialogs.scriptFinished());
}

void TestRecordEncryption::changePassword_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");  // empty: none
    QTest::addColumn<QString>("passwordAfter");
    // Matching entries re-encipher the record under the new password without any message.
    QTest::newRow("new password") << QStringList{"другой", "другой"} << ""
                                  << "другой";
    // Entries that differ in letter case end in a mismatch message and leave Secret in force.
    QTest::newRow("entries differ in letter case")
        << QStringList{"другой", "Другой"} << "plain string0028" << Secret;
    // An empty first entry ends with its own message after only one entry; Secret stays in force.
    QTest::newRow("empty entry") << QStringList{""} << "plain string0050" << Secret;
}

void TestRecordEncryption::changePassword() {
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, passwordAfter);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    showEncrypted(harness, Secret);
    const QByteArray shown = harness.widgets().RichEdit_Content->recordBytes();
    harness.dialogs.forgetTranscript();
    for (const QString& entry : entries) harness.dialogs.type(entry);

    harness.form().mnu_tree_ChangePasswordRecordClick();

    // The last transcript line equals the expected message exactly when the row has one; the
    // successful row ends on a prompt line, which is never empty.
    QCOMPARE(harness.dialogs.transcript().last() == message, !message.isEmpty());
    QVERIFY(everyPromptMasked(harness.dialogs));
    // Under the password in force, the stored text deciphers to the original RTF when the password
    // was kept, or to the editor's bytes when the record was re-enciphered.
    QCOMPARE(deciphered(harness, EncryptedRecord, passwordAfter),
             passwordAfter == Secret ? rtfText("Секретный текст") : shown);
    QCOMPARE(harness.form().document().recordPassword, passwordAfter);
    QCOMPARE(kindPanel(harness), QStringLiteral("Зашифрованная запись"));

    harness.click(harness.record(PlainRecord));
    harness.dialogs.forgetTranscript();
    // Reopening after leaving takes one prompt, answered with the password in force, which must
    // open the record.
    showEncrypted(harness, passwordAfter);
    QCOMPARE(harness.dialogs.transcript(), QStringList{ShowPrompt});
    QCOMPARE(harness.form().document().recordPassword, passwordAfter);
    QVERIFY(harness.dialogs.scriptFinished());
}

// The record password is overwritten when the record is left, not left in freed memory.
void TestRecordEncryption::leavingTheRecordWipesItsPassword() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    showEncrypted(harness, Secret);
    // A view onto the buffer recordPassword holds, taken before leaving so that the same memory
    // can be read after the click.
    const QStringView password = harness.form().document().recordPassword.storage();
    QCOMPARE(password, Secret);

    harness.click(harness.record(PlainRecord));

    // Every character of that memory must read zero once the record is left.
    QVERIFY(std::all_of(password.begin(), password.end(), [](QChar ch) { return ch.unicode() == 0; }));
}

QTEST_MAIN(TestRecordEncryption)
#include "tst_recordencryption.moc"
