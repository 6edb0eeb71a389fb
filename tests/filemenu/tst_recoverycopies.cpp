#include "app/document_files_fixture.h"
#include "app/record_fixture.h"
#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "filemenu/RecoveryKeeper.h"
#include "localization/Messages.h"
#include "records/RecordTreeItem.h"
#include "safety/RecoveryStore.h"
#include "safety/SafetyOptions.h"

#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

Q_DECLARE_METATYPE(Answer)

namespace {

const QString DocumentPassword = QStringLiteral("документ");
const QString RecordPassword = QStringLiteral("запись");
// Latin words, which the editor's RTF keeps as they are: a copy in the clear would show them.
const QString TypedWords = QStringLiteral("unsaved words");
const QByteArray Typed = TypedWords.toLatin1();

QString records() {
    return itemXml("Первая", "date=\"01.01.2000 00:00:00\"", rtfText("Первый текст")) +
           itemXml("Секрет", "date=\"01.01.2000 00:00:00\" crypt=\"true\"", rtfText("Секретный текст"),
                   RecordPassword);
}

std::optional<RecoveryCopy> copyOf(const QString& fileName) {
    return RecoveryStore().find(RecoveryStore::keyOf(fileName));
}

QByteArray inflatedCopy(const QString& fileName) {
    return DecompressStream(RecoveryStore().read(*copyOf(fileName)));
}

void writeOptions(bool enabled, int interval) {
    SafetyOptions options;
    options.recoveryEnabled = enabled;
    options.recoveryInterval = interval;
    QVERIFY(options.write());
}

// Opens the records document, whole-file encrypted when `encrypted`, answering the plain/encrypted
// question; `then` lists the answers to what follows.
void open(RecordHarness& harness, const QString& fileName, bool encrypted, QList<Answer> then = {}) {
    if (encrypted)
        harness.dialogs.answer(Answer::No).type(DocumentPassword);
    else
        harness.dialogs.answer(Answer::Yes);
    for (Answer answer : then) harness.dialogs.answer(answer);
    harness.form().OpenDocumentFile(fileName);
}

QString writeRecords(const RecordHarness& harness, bool encrypted) {
    return writeDocument(harness.path("records.scv"), sectionDocument(records()),
                         encrypted ? DocumentPassword : QString());
}

}  // namespace

class TestRecoveryCopies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void restoreAfterKill_data();
    void restoreAfterKill();
    void copyKeepsWhatIsEnciphered_data();
    void copyKeepsWhatIsEnciphered();
    void copyFollowsChanges_data();
    void copyFollowsChanges();
    void newDocumentHasACopyOfItsOwn();
    void unchangedDocumentHasNoCopy();
    void offeredAtStart_data();
    void offeredAtStart();

private:
    QTemporaryDir home_;
};

void TestRecoveryCopies::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_STATE_HOME", home_.filePath("state").toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
}

void TestRecoveryCopies::init() {
    writeOptions(true, 10);
}

// The window is killed with typed text in a record; a new window over the same folders opens the
// document and the user answers the question about its copy.
void TestRecoveryCopies::restoreAfterKill_data() {
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("copyKept");
    QTest::newRow("restore") << false << Answer::Yes << true << true;
    QTest::newRow("restore encrypted document") << true << Answer::Yes << true << true;
    QTest::newRow("discard") << false << Answer::No << false << false;
    QTest::newRow("keep for later") << false << Answer::Closed << false << true;
}

void TestRecoveryCopies::restoreAfterKill() {
    QFETCH(bool, encrypted);
    QFETCH(Answer, answer);
    QFETCH(bool, restored);
    QFETCH(bool, copyKept);
    RecordHarness killed;
    QVERIFY(killed.showForm());
    const QString fileName = writeRecords(killed, encrypted);
    open(killed, fileName, encrypted);
    killed.clickAndEdit(killed.record(0));
    killed.typeInEditor(TypedWords);
    killed.form().recovery().writeNow();
    killed.form().recovery().waitForWrite();
    killed.killForm();
    const QByteArray fileBefore = fileBytes(fileName);

    RecordHarness next;
    QVERIFY(next.showForm());
    open(next, fileName, encrypted, {answer});

    QVERIFY(next.dialogs.scriptFinished());
    const QString question = Messages::text("sRecoveryRestoreAsk");
    QCOMPARE(
        next.dialogs.transcript().filter("ask confirmation " + question.left(question.indexOf("%1"))).size(),
        1);
    QVERIFY(next.form().document().isOpen());
    QCOMPARE(storedWords(next.content(next.record(0))).contains(TypedWords), restored);
    QCOMPARE(next.form().IsDocumentChanged(), restored);
    QCOMPARE(fileBytes(fileName), fileBefore);
    QCOMPARE(copyOf(fileName).has_value(), copyKept);

    // A restored document counts as changed until it is saved; the save ends its copy.
    if (!restored) return;
    next.form().mnu_SaveClick();
    QVERIFY(storedWords(next.content(next.record(0))).contains(TypedWords));
    QVERIFY(!copyOf(fileName));
}

// Nothing the document keeps enciphered reaches the copy in the clear, while the copy still holds
// the typed words under the right password.
void TestRecoveryCopies::copyKeepsWhatIsEnciphered_data() {
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("inTheClear");
    QTest::newRow("plain record, plain document") << false << 0 << true;
    QTest::newRow("plain record, encrypted document") << true << 0 << false;
    QTest::newRow("encrypted record") << false << 1 << false;
}

void TestRecoveryCopies::copyKeepsWhatIsEnciphered() {
    QFETCH(bool, encrypted);
    QFETCH(int, record);
    QFETCH(bool, inTheClear);
    RecordHarness harness;
    QVERIFY(harness.showForm());
    const QString fileName = writeRecords(harness, encrypted);
    open(harness, fileName, encrypted);
    if (record == 1) harness.dialogs.type(RecordPassword);
    harness.clickAndEdit(harness.record(record));
    harness.typeInEditor(TypedWords);
    harness.form().recovery().writeNow();
    harness.form().recovery().waitForWrite();

    const QByteArray copy = inflatedCopy(fileName);
    QCOMPARE(copy.contains(Typed), inTheClear);
    const QByteArray xml = encrypted ? DecryptWithPassword(DocumentPassword, copy) : copy;
    XmlDocument document;
    document.parse(xml);
    const pugi::xml_node item = document.documentElement().child("section").find_child_by_attribute(
        "item", "title", record == 1 ? "Секрет" : "Первая");
    const QByteArray stored = recordBytes(QString::fromUtf8(item.text().get()));
    const QByteArray rtf = record == 1 ? DecryptWithPassword(RecordPassword, stored) : stored;
    QVERIFY(rtf.contains(Typed));
    QVERIFY(harness.dialogs.scriptFinished());
}

// A change starts the interval; the copy is gone once the changes are saved or let go, and the
// option turns copies off.
void TestRecoveryCopies::copyFollowsChanges_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("settle");
    QTest::newRow("saved") << true << "save";
    QTest::newRow("closed without saving") << true << "discard";
    QTest::newRow("window closed without saving") << true << "quit";
    QTest::newRow("turned off") << false << "save";
}

void TestRecoveryCopies::copyFollowsChanges() {
    QFETCH(bool, enabled);
    QFETCH(QString, settle);
    writeOptions(enabled, 1);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    const QString fileName = harness.path("records.scv");
    harness.clickAndEdit(harness.record(0));
    harness.typeInEditor(TypedWords);

    QCOMPARE(harness.form().recovery().isScheduled(), enabled);
    if (enabled) {
        QTRY_VERIFY_WITH_TIMEOUT(copyOf(fileName).has_value(), 5000);
        QVERIFY(inflatedCopy(fileName).contains(Typed));
    } else {
        QTest::qWait(1500);
        QVERIFY(!copyOf(fileName));
    }

    if (settle == "save") {
        harness.form().mnu_SaveClick();
    } else if (settle == "discard") {
        harness.dialogs.answer(Answer::No);
        harness.form().mnu_CloseFileClick();
    } else {
        harness.dialogs.answer(Answer::No).answer(Answer::Yes);
        QVERIFY(harness.form().close());
    }
    QVERIFY(harness.dialogs.scriptFinished());
    QVERIFY(!copyOf(fileName));
    QVERIFY(!harness.form().recovery().isScheduled());
}

// A document never saved has a copy under a name of its own, which its first save replaces by the
// file's own.
void TestRecoveryCopies::newDocumentHasACopyOfItsOwn() {
    RecordHarness harness;
    QVERIFY(harness.showForm());
    harness.form().mnu_NewDocumentClick();
    harness.changeDocument();
    harness.form().recovery().writeNow();
    harness.form().recovery().waitForWrite();
    const QString key = harness.form().recovery().writtenKey();
    QVERIFY(key.startsWith("new-"));
    const std::optional<RecoveryCopy> copy = RecoveryStore().find(key);
    QVERIFY(copy);
    QVERIFY(copy->documentPath.isEmpty());

    const QString fileName = harness.path("saved.scv");
    harness.dialogs.choose(fileName);
    harness.form().mnu_SaveClick();
    QVERIFY(!RecoveryStore().find(key));
    QVERIFY(!copyOf(fileName));
}

// A change taken back leaves nothing to recover: the copy written before goes.
void TestRecoveryCopies::unchangedDocumentHasNoCopy() {
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    const QString fileName = harness.path("records.scv");
    harness.form().recovery().writeNow();
    QVERIFY(!copyOf(fileName));

    harness.changeDocument();
    harness.form().recovery().writeNow();
    harness.form().recovery().waitForWrite();
    QVERIFY(copyOf(fileName));
    harness.form().document().model.undoStack().undo();
    harness.form().recovery().writeNow();
    QVERIFY(!copyOf(fileName));
}

// At start with no document open, the newest copy still waiting comes back: a saved document's through
// the question its open asks, a new document's through a question of its own. A restored new document
// goes on keeping its copy under the same name.
void TestRecoveryCopies::offeredAtStart_data() {
    QTest::addColumn<bool>("newDocument");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("copyKept");
    QTest::newRow("saved document, restore") << false << Answer::Yes << true << true;
    QTest::newRow("new document, restore") << true << Answer::Yes << true << true;
    QTest::newRow("new document, discard") << true << Answer::No << false << false;
    QTest::newRow("new document, keep for later") << true << Answer::Closed << false << true;
}

void TestRecoveryCopies::offeredAtStart() {
    QFETCH(bool, newDocument);
    QFETCH(Answer, answer);
    QFETCH(bool, restored);
    QFETCH(bool, copyKept);
    for (const RecoveryCopy& copy : RecoveryStore().list()) RecoveryStore().remove(copy.key);
    RecordHarness killed;
    QVERIFY(killed.showForm());
    QString fileName;
    if (newDocument)
        killed.form().mnu_NewDocumentClick();
    else
        open(killed, fileName = writeRecords(killed, false), false);
    killed.changeDocument();
    killed.form().recovery().writeNow();
    killed.form().recovery().waitForWrite();
    const QString key = killed.form().recovery().writtenKey();
    killed.killForm();

    RecordHarness next;
    QVERIFY(next.showForm());
    next.dialogs.answer(answer);
    next.form().offerRecoveryAtStart();

    QVERIFY(next.dialogs.scriptFinished());
    const QString question = Messages::text(newDocument ? "sRecoveryNewDocumentAsk" : "sRecoveryRestoreAsk");
    QCOMPARE(next.dialogs.transcript().size(), 1);
    QVERIFY(next.dialogs.transcript().constFirst().startsWith("ask confirmation " +
                                                              question.left(question.indexOf("%1"))));
    QCOMPARE(next.form().document().isOpen(), restored || !newDocument);
    QCOMPARE(RecoveryStore().find(key).has_value(), copyKept);
    if (!restored) return;
    QCOMPARE(next.section()->text(0), QStringLiteral("Изменённый раздел"));
    QVERIFY(next.form().IsDocumentChanged());
    QCOMPARE(next.form().document().currentFileName, fileName);
    next.form().recovery().writeNow();
    next.form().recovery().waitForWrite();
    QCOMPARE(next.form().recovery().writtenKey(), key);
    QCOMPARE(RecoveryStore().list().size(), 1);
}

QTEST_MAIN(TestRecoveryCopies)
#include "tst_recoverycopies.moc"
