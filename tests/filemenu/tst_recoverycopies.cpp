#include "app/document_files_fixture.h"
#include "app/record_fixture.h"
#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "filemenu/RecoveryKeeper.h"
#include "localization/Messages.h"
#include "records/TreeNode.h"
#include "safety/DocumentKey.h"
#include "safety/RecoveryStore.h"
#include "safety/SafetyOptions.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <cstdio>

using namespace scrivora;
using namespace scrivora::testing;

Q_DECLARE_METATYPE(Answer)

namespace {

QList<RecoveryCopy> copiesOf(const QString& fileName) {
    QList<RecoveryCopy> copies = RecoveryStore().list();
    copies.removeIf([path = DocumentKey::canonicalPath(fileName)](const RecoveryCopy& copy) {
        return copy.documentPath != path;
    });
    return copies;
}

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

// The newest copy of the document, of whichever window.
std::optional<RecoveryCopy> copyOf(const QString& fileName) {
    const QList<RecoveryCopy> copies = copiesOf(fileName);
    if (copies.isEmpty()) return std::nullopt;
    return copies.first();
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

// Names another process as the writer of the copy under `key`.
void markWriter(const QString& key, qint64 pid) {
    QFile about(RecoveryStore::defaultFolder() + "/" + key + ".json");
    QVERIFY(about.open(QIODevice::ReadOnly));
    QJsonObject json = QJsonDocument::fromJson(about.readAll()).object();
    about.close();
    json["writer"] = pid;
    QVERIFY(about.open(QIODevice::WriteOnly | QIODevice::Truncate));
    about.write(QJsonDocument(json).toJson());
}

QString writeRecords(const RecordHarness& harness, bool encrypted) {
    return writeDocument(harness.path("records.scv"), sectionDocument(records()),
                         encrypted ? DocumentPassword : QString());
}

// Enough records that a save or a copy takes a while, so that a kill can land in the middle of one.
constexpr int FillerRecords = 3000;
constexpr int AllRecords = FillerRecords + 2;

QString manyRecords() {
    const QString letters = QStringLiteral(" abcdefghijklmnopqrstuvwxyz");
    QRandomGenerator random(21);
    QString items = records();
    for (int n = 0; n < FillerRecords; ++n) {
        QString text;
        for (int letter = 0; letter < 1000; ++letter) text += letters.at(random.bounded(letters.size()));
        items += itemXml(QStringLiteral("Запись %1").arg(n), "date=\"01.01.2000 00:00:00\"", rtfText(text));
    }
    return items;
}

// The test program itself, started with this argument, plays a window that is killed.
const QString KilledWindowArgument = QStringLiteral("--killed-window");
const QByteArray KillPointLine = QByteArrayLiteral("kill point");
// A child whose test died does not work on for ever.
constexpr int ChildLifetime = 30000;

// The killed window: opens `fileName`, types into its first record and, at the moment named, says so on
// its standard output and goes on working until it is killed.
int runKilledWindow(const QString& fileName, const QString& moment) {
    RecordHarness harness;
    if (!harness.showForm() || !harness.openDocument(fileName)) return 1;
    harness.clickAndEdit(harness.record(0));
    harness.typeInEditor(TypedWords);
    RecoveryKeeper& recovery = harness.form().recovery();
    if (moment == "typing") {
        recovery.writeNow();
        recovery.waitForWrite();
        harness.typeInEditor(QStringLiteral(" and more"));
    } else if (moment == "recovery write") {
        recovery.writeNow();
    } else {
        // One save is whole before the kill point: whichever later save the kill cuts short, the file
        // must hold a whole one.
        harness.form().mnu_SaveClick();
    }
    std::puts(KillPointLine.constData());
    std::fflush(stdout);
    const QDeadlineTimer lifetime(ChildLifetime);
    while (!lifetime.hasExpired()) {
        harness.typeInEditor(QStringLiteral("x"));
        if (moment == "save") harness.form().mnu_SaveClick();
        QCoreApplication::processEvents();
    }
    return 1;
}

// Starts the killed window over the test's own folders; its temporary files go to `temporaryFolder`,
// which outlives the kill.
void startKilledWindow(QProcess& child, const QString& fileName, const QString& moment,
                       const QString& temporaryFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {KilledWindowArgument, moment, fileName});
}

bool waitForLine(QProcess& child, const QByteArray& line) {
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        while (child.canReadLine())
            if (child.readLine().trimmed() == line) return true;
        if (!child.waitForReadyRead(int(deadline.remainingTime()))) return false;
    }
    return false;
}

}  // namespace

class TestRecoveryCopies : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void restoreAfterKill_data();
    void restoreAfterKill();
    void copyOfAChangedFile_data();
    void copyOfAChangedFile();
    void twoWindowsKeepCopiesOfTheirOwn();
    void restoreAfterRealKill_data();
    void restoreAfterRealKill();
    void copyKeepsWhatIsEnciphered_data();
    void copyKeepsWhatIsEnciphered();
    void copyFollowsChanges_data();
    void copyFollowsChanges();
    void newDocumentHasACopyOfItsOwn();
    void unchangedDocumentHasNoCopy();
    void offeredAtStart_data();
    void offeredAtStart();
    void optionsTakeEffectAtOnce_data();
    void optionsTakeEffectAtOnce();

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

// After a crash a sync tool or `git pull` brings another machine's version, whose time may be older
// than the copy. The copy is told from the file by the version it started from: the question says the
// file changed and offers first to merge the copy into it, which keeps both. Restored as it is, the copy
// leaves the file's version to the next save, which asks before it overwrites it. A file only touched
// after the copy is the version it started from: its copy is offered as ever, not forgotten.
void TestRecoveryCopies::copyOfAChangedFile_data() {
    QTest::addColumn<bool>("changed");  // else touched, later than the copy
    QTest::addColumn<int>("choice");    // of a changed file's question; -1: closed, or Yes to a touched one's
    QTest::addColumn<bool>("typedKept");
    QTest::addColumn<bool>("theirsKept");
    QTest::addColumn<bool>("copyKept");
    QTest::addColumn<bool>("saveAsks");
    QTest::newRow("changed, merge") << true << 0 << true << true << true << false;
    QTest::newRow("changed, restore as it is") << true << 1 << true << false << true << true;
    QTest::newRow("changed, delete the copy") << true << 2 << false << true << false << false;
    QTest::newRow("changed, closed") << true << -1 << false << true << true << false;
    QTest::newRow("touched after the copy") << false << -1 << true << false << true << false;
}

void TestRecoveryCopies::copyOfAChangedFile() {
    QFETCH(bool, changed);
    QFETCH(int, choice);
    QFETCH(bool, typedKept);
    QFETCH(bool, theirsKept);
    QFETCH(bool, copyKept);
    QFETCH(bool, saveAsks);
    RecordHarness killed;
    QVERIFY(killed.showForm());
    const QString fileName = writeRecords(killed, false);
    open(killed, fileName, false);
    killed.clickAndEdit(killed.record(0));
    killed.typeInEditor(TypedWords);
    killed.form().recovery().writeNow();
    killed.form().recovery().waitForWrite();
    killed.killForm();
    const QDateTime copied = copyOf(fileName)->written;
    if (changed) {
        writeDocument(fileName,
                      sectionDocument(records() + itemXml("С другой машины", "", rtfText("Их текст"))));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(copied.addSecs(-3600), QFileDevice::FileModificationTime));
    } else {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(copied.addSecs(60), QFileDevice::FileModificationTime));
    }

    RecordHarness next;
    QVERIFY(next.showForm());
    next.dialogs.answer(Answer::Yes);
    if (!changed)
        next.dialogs.answer(Answer::Yes);
    else if (choice >= 0)
        next.dialogs.pick(choice);
    else
        next.dialogs.cancel();
    next.form().OpenDocumentFile(fileName);

    const QString question = Messages::text(changed ? "sRecoveryFileChangedAsk" : "sRecoveryRestoreAsk");
    const QString asked =
        (changed ? "choose warning " : "ask confirmation ") + question.left(question.indexOf("%1"));
    QCOMPARE(next.dialogs.transcript().filter(asked).size(), 1);
    QVERIFY(next.form().document().isOpen());
    const QByteArray xml = next.form().document().XMLData.xmlText();
    QCOMPARE(xml.contains(Typed), typedKept);
    QCOMPARE(xml.contains("С другой машины"), theirsKept);
    // The version the killed window read, kept beside its copy, is the merge's base: the record only the
    // copy changed is no conflict.
    QVERIFY(!xml.contains("(conflict"));
    QCOMPARE(copyOf(fileName).has_value(), copyKept);
    QCOMPARE(next.form().IsDocumentChanged(), typedKept);
    if (!typedKept) return;

    next.dialogs.forgetTranscript();
    if (saveAsks) next.dialogs.pick(2);  // overwrite
    next.form().mnu_SaveClick();
    QCOMPARE(next.dialogs.transcript().filter(Messages::text("sSaveOverChangedAsk")).size(),
             saveAsks ? 1 : 0);
    QVERIFY(savedXml(fileName).contains(Typed));
    QCOMPARE(savedXml(fileName).contains("С другой машины"), theirsKept);
    QVERIFY(!copyOf(fileName));
    QVERIFY2(next.dialogs.scriptFinished(), qPrintable(next.dialogs.scriptErrors().join('\n')));
}

// Two windows on one document, the second opened anyway: each keeps a copy of its own, and one
// window's save, or close, leaves the other's copy alone.
void TestRecoveryCopies::twoWindowsKeepCopiesOfTheirOwn() {
    for (const RecoveryCopy& copy : RecoveryStore().list()) RecoveryStore().remove(copy.key);
    RecordHarness first;
    QVERIFY(first.showForm());
    const QString fileName = writeRecords(first, false);
    open(first, fileName, false);
    first.clickAndEdit(first.record(0));
    first.typeInEditor(TypedWords);
    first.form().recovery().writeNow();
    first.form().recovery().waitForWrite();
    RecordHarness second;
    QVERIFY(second.showForm());
    open(second, fileName, false, {Answer::No});  // open it anyway
    second.clickAndEdit(second.record(0));
    second.typeInEditor(QStringLiteral("second window"));
    second.form().recovery().writeNow();
    second.form().recovery().waitForWrite();
    QCOMPARE(copiesOf(fileName).size(), 2);

    first.form().mnu_SaveClick();

    QCOMPARE(copiesOf(fileName).size(), 1);
    QVERIFY(inflatedCopy(fileName).contains("second window"));
    second.dialogs.answer(Answer::No);
    second.form().mnu_CloseFileClick();
    QVERIFY(copiesOf(fileName).isEmpty());
    QVERIFY(first.dialogs.scriptFinished());
    QVERIFY(second.dialogs.scriptFinished());
}

// A real program killed with SIGKILL at each moment of its work: the document file is never damaged,
// only ever replaced by a whole save, and a copy left behind opens and holds the typed words. A kill
// during a copy's write may find it written or not yet there, never half written.
void TestRecoveryCopies::restoreAfterRealKill_data() {
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("copyCertain");
    QTest::addColumn<bool>("saved");
    QTest::newRow("while typing") << "typing" << true << false;
    QTest::newRow("during a recovery write") << "recovery write" << false << false;
    QTest::newRow("during a save") << "save" << false << true;
}

void TestRecoveryCopies::restoreAfterRealKill() {
    QFETCH(QString, moment);
    QFETCH(bool, copyCertain);
    QFETCH(bool, saved);
    // Only the copies the child asks for are written.
    writeOptions(true, 3600);
    RecordHarness next;
    const QString fileName = writeDocument(next.path("records.scv"), sectionDocument(manyRecords()));
    const QByteArray before = fileBytes(fileName);
    QVERIFY(QDir().mkpath(next.path("tmp")));

    QProcess child;
    startKilledWindow(child, fileName, moment, next.path("tmp"));
    QVERIFY2(waitForLine(child, KillPointLine), "the child did not reach its kill point");
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QCOMPARE(fileBytes(fileName) != before, saved);
    const bool copied = copyOf(fileName).has_value();
    QVERIFY(copied || !copyCertain);
    QVERIFY(next.showForm());
    open(next, fileName, false, copied ? QList<Answer>{Answer::Yes} : QList<Answer>{});
    QVERIFY2(next.dialogs.scriptFinished(), qPrintable(next.dialogs.transcript().join('\n')));
    QVERIFY(next.form().document().isOpen());
    QCOMPARE(next.section()->childCount(), AllRecords);
    QCOMPARE(storedWords(next.content(next.record(0))).contains(TypedWords), copied || saved);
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
    QTest::addColumn<bool>("otherWindow");  // the copy is written by another process still running
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("copyKept");
    QTest::newRow("saved document, restore") << false << false << Answer::Yes << true << true;
    QTest::newRow("new document, restore") << true << false << Answer::Yes << true << true;
    QTest::newRow("new document, discard") << true << false << Answer::No << false << false;
    QTest::newRow("new document, keep for later") << true << false << Answer::Closed << false << true;
    QTest::newRow("another window's new document") << true << true << Answer::Yes << false << true;
}

void TestRecoveryCopies::offeredAtStart() {
    QFETCH(bool, newDocument);
    QFETCH(bool, otherWindow);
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
    if (otherWindow) markWriter(key, 1);  // the first process, alive as long as the system

    RecordHarness next;
    QVERIFY(next.showForm());
    if (!otherWindow) next.dialogs.answer(answer);
    next.form().offerRecoveryAtStart();

    QVERIFY(next.dialogs.scriptFinished());
    QCOMPARE(RecoveryStore().find(key).has_value(), copyKept);
    if (otherWindow) {
        QVERIFY(next.dialogs.transcript().isEmpty());
        QVERIFY(!next.form().document().isOpen());
        return;
    }
    const QString question = Messages::text(newDocument ? "sRecoveryNewDocumentAsk" : "sRecoveryRestoreAsk");
    QCOMPARE(next.dialogs.transcript().size(), 1);
    QVERIFY(next.dialogs.transcript().constFirst().startsWith("ask confirmation " +
                                                              question.left(question.indexOf("%1"))));
    QCOMPARE(next.form().document().isOpen(), restored || !newDocument);
    if (!restored) return;
    QCOMPARE(next.section()->text(0), QStringLiteral("Изменённый раздел"));
    QVERIFY(next.form().IsDocumentChanged());
    QCOMPARE(next.form().document().currentFileName, fileName);
    next.form().recovery().writeNow();
    next.form().recovery().waitForWrite();
    QCOMPARE(next.form().recovery().writtenKey(), key);
    QCOMPARE(RecoveryStore().list().size(), 1);
}
// Options chosen while the window runs take effect at once: turned off, no copy is due any more; a
// shorter interval brings the copy due forward.
void TestRecoveryCopies::optionsTakeEffectAtOnce_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("turned off") << false;
    QTest::newRow("shorter interval") << true;
}

void TestRecoveryCopies::optionsTakeEffectAtOnce() {
    QFETCH(bool, enabled);
    writeOptions(true, 3600);
    RecordHarness harness;
    QVERIFY(harness.openSection(records()));
    const QString fileName = harness.path("records.scv");
    harness.clickAndEdit(harness.record(0));
    harness.typeInEditor(TypedWords);
    RecoveryKeeper& recovery = harness.form().recovery();
    QVERIFY(recovery.isScheduled());

    recovery.setOptions(SafetyOptions{enabled, 1, {}});
    harness.typeInEditor(TypedWords);
    QCOMPARE(recovery.isScheduled(), enabled);
    if (enabled) {
        QTRY_VERIFY_WITH_TIMEOUT(copyOf(fileName).has_value(), 5000);
        QVERIFY(inflatedCopy(fileName).contains(Typed));
    } else {
        QVERIFY(!copyOf(fileName));
    }
}

// The program runs as a test, or, started by restoreAfterRealKill, as the window that test kills.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == KilledWindowArgument)
        return runKilledWindow(arguments.value(3), arguments.value(2));
    TestRecoveryCopies test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recoverycopies.moc"
