#include "app/document_files_fixture.h"
#include "app/record_fixture.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "filemenu/BackupChooser.h"
#include "localization/Messages.h"
#include "records/RecordTreeItem.h"
#include "safety/DocumentBackups.h"

#include <QListWidget>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

Q_DECLARE_METATYPE(Answer)

namespace {

void retitleSection(RecordHarness& harness, const QString& title) {
    DocumentState& document = harness.form().document();
    document.model.changeElement(
        document.XMLData.documentElement().first_child(), [&](pugi::xml_node section) {
            SetAttributeInXMLData(document.XMLData, section, QStringLiteral("title"), title);
        });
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
    void documentWithoutBackups();
    void damagedFileOffersBackup_data();
    void damagedFileOffersBackup();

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
        for (int i = 0; i < chooser.list()->count(); ++i) shown << chooser.list()->item(i)->text();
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

void TestBackupRestore::documentWithoutBackups() {
    RecordHarness harness;
    QVERIFY(harness.openSection(itemXml("Запись", "", rtfText("Текст"))));

    harness.form().mnu_RestoreFromBackupClick();

    QCOMPARE(harness.dialogs.transcript(), QStringList{"information " + Messages::text("sNoBackups")});
    QVERIFY(harness.form().document().isOpen());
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

QTEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
