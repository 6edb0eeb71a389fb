#include "app/document_files_fixture.h"
#include "app/record_fixture.h"
#include "crypto/SecretText.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "filemenu/BackupChooser.h"
#include "filemenu/BackupSurvey.h"
#include "localization/Messages.h"
#include "records/TreeNode.h"
#include "safety/DocumentBackups.h"
#include "safety/SafetyOptions.h"

#include <QListWidget>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(scrivora::BackupPolicy)

namespace {

void retitleSection(RecordHarness& harness, const QString& title) {
    DocumentState& document = harness.form().document();
    document.model.changeElement(
        document.XMLData.documentElement().first_child(), [&](pugi::xml_node section) {
            SetAttributeInXMLData(document.XMLData, section, QStringLiteral("title"), title);
        });
}

QStringList rowTexts(const BackupChooser& chooser) {
    QStringList rows;
    for (int i = 0; i < chooser.list()->count(); ++i) rows << chooser.list()->item(i)->text();
    return rows;
}

QString sectionTitle(const QByteArray& xml) {
    XmlDocument document;
    document.parse(xml);
    return QString::fromUtf8(document.documentElement().first_child().attribute("title").value());
}

}  // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void restoreChosenBackup_data();
    void restoreChosenBackup();
    void restoreAfterSavingFirst();
    void documentWithoutBackups_data();
    void documentWithoutBackups();
    void restoreEncryptedDocument_data();
    void restoreEncryptedDocument();
    void damagedFileOffersBackup_data();
    void damagedFileOffersBackup();
    void surveyEndsWithTheProgram();

private:
    QTemporaryDir home_;
};

void TestBackupRestore::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_STATE_HOME", home_.filePath("state").toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
}

// Two saves keep the two versions they replaced, newest first in the list. The chosen one opens bound
// to the document's file and changed, after the save question of the changed document it replaces;
// the file itself stays as it is until the user saves.
void TestBackupRestore::restoreChosenBackup_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("restored");
    QTest::newRow("newest") << 0 << "Первая правка";
    QTest::newRow("oldest") << 1 << "Раздел";
    QTest::newRow("cancelled") << -1 << "Несохранённая правка";
}

void TestBackupRestore::restoreChosenBackup() {
    QFETCH(int, row);
    QFETCH(QString, restored);
    RecordHarness harness;
    QVERIFY(harness.openSection(itemXml("Запись", "", rtfText("Текст"))));
    const QString fileName = harness.path("records.scv");
    retitleSection(harness, "Первая правка");
    harness.form().mnu_SaveClick();
    retitleSection(harness, "Вторая правка");
    harness.form().mnu_SaveClick();
    retitleSection(harness, "Несохранённая правка");
    QStringList shown;
    harness.dialogs.onDialog = [&](QDialog& dialog) {
        auto& chooser = static_cast<BackupChooser&>(dialog);
        QTRY_VERIFY(chooser.allRead());
        shown = rowTexts(chooser);
        if (row < 0) return chooser.reject();
        chooser.list()->setCurrentRow(row);
        chooser.accept();
    };
    if (row >= 0) harness.dialogs.answer(Answer::No);

    harness.form().mnu_RestoreFromBackupClick();

    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.constFirst().contains("записей: 1"));
    QVERIFY(harness.dialogs.scriptFinished());
    QCOMPARE(harness.section()->text(0), restored);
    QCOMPARE(harness.form().document().currentFileName, fileName);
    QVERIFY(harness.form().IsDocumentChanged());
    QCOMPARE(sectionTitle(savedXml(fileName)), QStringLiteral("Вторая правка"));
    if (row < 0) return;

    harness.form().mnu_SaveClick();
    QCOMPARE(sectionTitle(savedXml(fileName)), restored);
    QVERIFY(!harness.form().IsDocumentChanged());
}

// Saving the changed document first keeps a backup of its file, and the rotation that follows may
// delete the very backup chosen: it was read before, so it opens all the same.
void TestBackupRestore::restoreAfterSavingFirst() {
    SafetyOptions options;
    options.backups = {1, 0};
    QVERIFY(options.write());
    const auto defaults = qScopeGuard([] { QFile::remove(SafetyOptions::defaultFile()); });
    RecordHarness harness;
    QVERIFY(harness.openSection(itemXml("Запись", "", rtfText("Текст"))));
    const QString fileName = harness.path("records.scv");
    retitleSection(harness, "Первая правка");
    harness.form().mnu_SaveClick();
    retitleSection(harness, "Несохранённая правка");
    harness.dialogs.onDialog = [](QDialog& dialog) {
        auto& chooser = static_cast<BackupChooser&>(dialog);
        QCOMPARE(chooser.list()->count(), 1);
        chooser.accept();
    };
    harness.dialogs.answer(Answer::Yes);

    harness.form().mnu_RestoreFromBackupClick();

    QVERIFY(harness.dialogs.scriptFinished());
    QVERIFY(harness.form().document().isOpen());
    QCOMPARE(harness.section()->text(0), QStringLiteral("Раздел"));
    QVERIFY(harness.form().IsDocumentChanged());
    QCOMPARE(sectionTitle(savedXml(fileName)), QStringLiteral("Несохранённая правка"));
}

// Without backups the message says why: none kept yet, or none kept at all by the options.
void TestBackupRestore::documentWithoutBackups_data() {
    QTest::addColumn<BackupPolicy>("policy");
    QTest::addColumn<QString>("message");
    QTest::newRow("kept from the next save") << BackupPolicy{} << "sNoBackups";
    QTest::newRow("keeping one a day only") << BackupPolicy{0, 14} << "sNoBackups";
    QTest::newRow("turned off") << BackupPolicy{0, 0} << "sBackupsOff";
}

void TestBackupRestore::documentWithoutBackups() {
    QFETCH(BackupPolicy, policy);
    QFETCH(QString, message);
    SafetyOptions options;
    options.backups = policy;
    QVERIFY(options.write());
    const auto defaults = qScopeGuard([] { QFile::remove(SafetyOptions::defaultFile()); });
    RecordHarness harness;
    QVERIFY(harness.openSection(itemXml("Запись", "", rtfText("Текст"))));

    harness.form().mnu_RestoreFromBackupClick();

    QCOMPARE(harness.dialogs.transcript(), QStringList{"information " + Messages::text(message)});
    QVERIFY(harness.form().document().isOpen());
}

// An encrypted document's backups may be from before it was encrypted, or enciphered under a password
// it had before. The list shows at once, each backup being read, and then says what each holds. A
// backup that opens replaces the document, which keeps its password; one under another password asks
// for it; one that does not open says so before anything of the document is let go, so that the
// document stays open as it was, its unsaved change too.
void TestBackupRestore::restoreEncryptedDocument_data() {
    QTest::addColumn<QString>("backupPassword");  // empty: a plain backup
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("typed");  // the reply to the backup's password prompt; empty: not asked
    QTest::addColumn<QString>("holds");  // the key of what its row says
    QTest::addColumn<bool>("restored");
    QTest::newRow("from before encryption") << "" << false << ""
                                            << "sBackupRecords" << true;
    QTest::newRow("under the document's password") << "secret" << false << ""
                                                   << "sBackupEncryptedRecords" << true;
    QTest::newRow("under an earlier password") << "old" << false << "old"
                                               << "sBackupOtherPassword" << true;
    QTest::newRow("under an earlier password, a wrong one typed") << "old" << false << "wrong"
                                                                  << "sBackupOtherPassword" << false;
    QTest::newRow("damaged") << "secret" << true << ""
                             << "sBackupUnreadable" << false;
}

void TestBackupRestore::restoreEncryptedDocument() {
    QFETCH(QString, backupPassword);
    QFETCH(bool, damaged);
    QFETCH(QString, typed);
    QFETCH(QString, holds);
    QFETCH(bool, restored);
    RecordHarness harness;
    QVERIFY(harness.showForm());
    const QByteArray xml = sectionDocument(itemXml("Запись", "", rtfText("Текст")));
    const QString fileName = writeDocument(harness.path("records.scv"), xml, "secret");
    const QString folder = DocumentBackups(fileName, BackupPolicy()).folder();
    QVERIFY(QDir().mkpath(folder));
    const QString backup = writeDocument(folder + "/20240101-120000-000.scv",
                                         QByteArray(xml).replace("Раздел", "Из копии"), backupPassword);
    if (damaged) writeFileBytes(backup, fileBytes(backup).left(fileBytes(backup).size() / 2));
    QVERIFY(harness.openDocument(fileName, "secret"));
    retitleSection(harness, "Несохранённая правка");
    QStringList atOnce;
    QStringList read;
    harness.dialogs.onDialog = [&](QDialog& dialog) {
        auto& chooser = static_cast<BackupChooser&>(dialog);
        atOnce = rowTexts(chooser);
        QTRY_VERIFY(chooser.allRead());
        read = rowTexts(chooser);
        chooser.accept();
    };
    harness.dialogs.forgetTranscript();
    if (!typed.isEmpty()) harness.dialogs.type(typed);
    if (restored) harness.dialogs.answer(Answer::No);

    harness.form().mnu_RestoreFromBackupClick();

    QVERIFY2(harness.dialogs.scriptFinished(), qPrintable(harness.dialogs.scriptErrors().join('\n')));
    QCOMPARE(atOnce.size(), 1);
    QVERIFY2(atOnce[0].endsWith(Messages::text("sBackupBeingRead")), qPrintable(atOnce[0]));
    const QString says = Messages::text(holds);
    QVERIFY2(read[0].endsWith(says.contains("%1") ? says.arg(1) : says), qPrintable(read[0]));
    QVERIFY(harness.form().document().isOpen());
    QVERIFY(harness.form().IsDocumentChanged());
    QCOMPARE(harness.form().document().filePassword.view().toString(), QStringLiteral("secret"));
    QCOMPARE(harness.section()->text(0), restored ? "Из копии" : "Несохранённая правка");
    if (!restored) {
        QCOMPARE(harness.dialogs.transcript().constLast(), "error " + Messages::text("sBackupNotOpened"));
        return;
    }
    harness.form().mnu_SaveClick();
    QCOMPARE(sectionTitle(savedXml(fileName, "secret")), QStringLiteral("Из копии"));
}

// A damaged file offers its newest backup that the password typed for the file opens. The backup opens
// bound to the file and changed, and the save after it mends the file. A wrong password opens no
// backup either, so none is offered; a file that was never saved here has none to offer. An intact file
// that fails for a wrong password or for being opened as plain is not called damaged: an older backup
// saved over it would replace newer work.
void TestBackupRestore::damagedFileOffersBackup_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("damage");  // "cut" in half, or rewritten intact under a "new password"
    QTest::addColumn<QString>("typed");   // empty: opened as plain
    QTest::addColumn<int>("saves");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("offered");
    QTest::newRow("open the backup") << ""
                                     << "cut"
                                     << "" << 2 << Answer::Yes << true;
    QTest::newRow("decline") << ""
                             << "cut"
                             << "" << 2 << Answer::No << true;
    QTest::newRow("no backups") << ""
                                << "cut"
                                << "" << 0 << Answer::Yes << false;
    QTest::newRow("encrypted, open the backup") << "secret"
                                                << "cut"
                                                << "secret" << 2 << Answer::Yes << true;
    QTest::newRow("encrypted, wrong password") << "secret"
                                               << "cut"
                                               << "wrong" << 2 << Answer::Yes << false;
    QTest::newRow("intact, the old password") << "secret"
                                              << "new password"
                                              << "secret" << 2 << Answer::Yes << false;
    QTest::newRow("intact, encrypted opened as plain") << "secret"
                                                       << "none"
                                                       << "" << 2 << Answer::Yes << false;
}

void TestBackupRestore::damagedFileOffersBackup() {
    QFETCH(QString, password);
    QFETCH(QString, damage);
    QFETCH(QString, typed);
    QFETCH(int, saves);
    QFETCH(Answer, answer);
    QFETCH(bool, offered);
    RecordHarness harness;
    QVERIFY(harness.showForm());
    const QString fileName = writeDocument(
        harness.path("records.scv"), sectionDocument(itemXml("Запись", "", rtfText("Текст"))), password);
    QVERIFY(harness.openDocument(fileName, password));
    for (const QString& title : QStringList{"Первая правка", "Вторая правка"}.mid(0, saves)) {
        retitleSection(harness, title);
        harness.form().mnu_SaveClick();
    }
    harness.form().mnu_CloseFileClick();
    if (damage == "cut") writeFileBytes(fileName, fileBytes(fileName).left(fileBytes(fileName).size() / 2));
    if (damage == "new password") writeDocument(fileName, savedXml(fileName, password), "new");
    const QByteArray opened = fileBytes(fileName);
    const std::optional<BackupFile> newest =
        DocumentBackups(fileName, BackupPolicy()).newestReadable(password);
    harness.dialogs.forgetTranscript();
    if (typed.isEmpty())
        harness.dialogs.answer(Answer::Yes);
    else
        harness.dialogs.answer(Answer::No).type(typed);
    if (offered) harness.dialogs.answer(answer);

    harness.form().OpenDocumentFile(fileName);

    QVERIFY(harness.dialogs.scriptFinished());
    const QString failure = typed.isEmpty() ? "string0012" : "string0053";
    const QString shown = harness.dialogs.transcript().constLast();
    if (offered) {
        QVERIFY(newest);
        QCOMPARE(shown,
                 "ask warning " + Messages::text(failure) + "\n\n" +
                     Messages::text("sOpenBackupAsk").arg(dateText(newest->saved.toLocalTime())).arg(1));
    } else {
        QCOMPARE(shown, "error " + failure);
    }
    const bool restored = offered && answer == Answer::Yes;
    QCOMPARE(harness.form().document().isOpen(), restored);
    QCOMPARE(fileBytes(fileName), opened);
    if (!restored) return;
    QCOMPARE(harness.section()->text(0), QStringLiteral("Первая правка"));
    QCOMPARE(harness.form().document().currentFileName, fileName);
    QVERIFY(harness.form().IsDocumentChanged());
    harness.form().mnu_SaveClick();
    QCOMPARE(sectionTitle(savedXml(fileName, password)), QStringLiteral("Первая правка"));
}

// The survey reads on after its dialog is gone. The application owns it, so that a program ending
// while it reads stops it and waits for it (its password wiped) before the objects it uses go.
void TestBackupRestore::surveyEndsWithTheProgram() {
    const QString file = writeDocument(home_.filePath("survey.scv"),
                                       sectionDocument(itemXml("Запись", "", rtfText("Текст"))), "secret");
    const QList<BackupFile> backups(500, BackupFile{file, QDateTime::currentDateTimeUtc(), 1, {}});
    { BackupChooser chooser(backups, SecretText(QStringView(u"secret"))); }
    const QList<BackupSurvey*> surveys = QCoreApplication::instance()->findChildren<BackupSurvey*>();
    QCOMPARE(surveys.size(), 1);
    delete surveys.constFirst();
}

QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
