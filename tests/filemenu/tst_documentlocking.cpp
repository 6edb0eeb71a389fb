#include "app/document_files_fixture.h"
#include "app/record_fixture.h"
#include "localization/Messages.h"

#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

Q_DECLARE_METATYPE(Answer)

namespace {

const QString SaveAsDialog = QStringLiteral("save-file Сохранить документ справочника");

QString openElsewhereQuestion() {
    const QString text = Messages::text("sDocumentOpenElsewhereAsk");
    return "ask warning " + text.left(text.indexOf("%1"));
}

}  // namespace

class TestDocumentLocking : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void secondWindowAsks_data();
    void secondWindowAsks();
    void closedDocumentIsFree();
    void firstSaveTakesTheLock();

private:
    QTemporaryDir home_;
};

void TestDocumentLocking::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("XDG_STATE_HOME", home_.filePath("state").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home_.filePath("runtime").toUtf8());
    QVERIFY(QDir().mkpath(home_.filePath("runtime")));
}

// A second window on a document open in the first: read-only (Yes), open anyway (No), or not at all.
// Read-only Save goes to another file.
void TestDocumentLocking::secondWindowAsks_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only") << Answer::Yes << true << true;
    QTest::newRow("open anyway") << Answer::No << true << false;
    QTest::newRow("cancel") << Answer::Closed << false << false;
}

void TestDocumentLocking::secondWindowAsks() {
    QFETCH(Answer, answer);
    QFETCH(bool, opened);
    QFETCH(bool, readOnly);
    RecordHarness first;
    QVERIFY(first.openSection(itemXml("Запись", "", rtfText("Текст"))));
    const QString fileName = first.path("records.scv");
    const QByteArray before = fileBytes(fileName);

    RecordHarness second;
    second.makeForm();
    second.dialogs.answer(Answer::Yes).answer(answer);
    second.form().OpenDocumentFile(fileName);

    QCOMPARE(second.dialogs.transcript().filter(openElsewhereQuestion()).size(), 1);
    // The holder is named by its process number, which here is this test's own.
    QCOMPARE(second.dialogs.transcript().filter(QString::number(QCoreApplication::applicationPid())).size(),
             1);
    QCOMPARE(second.form().document().isOpen(), opened);
    QCOMPARE(second.form().document().readOnly, readOnly);
    QCOMPARE(second.form().windowTitle().endsWith(Messages::text("sReadOnlyCaption")), readOnly);
    if (!opened) return;

    second.changeDocument();
    second.dialogs.forgetTranscript();
    if (readOnly) second.dialogs.cancel();
    second.form().mnu_SaveClick();
    QCOMPARE(second.dialogs.transcript(), readOnly ? QStringList{SaveAsDialog} : QStringList{});
    QCOMPARE(fileBytes(fileName) == before, readOnly);
    QVERIFY(second.dialogs.scriptFinished());
}

// Closing the document in the first window frees it for the next without a word.
void TestDocumentLocking::closedDocumentIsFree() {
    RecordHarness first;
    QVERIFY(first.openSection(itemXml("Запись", "", rtfText("Текст"))));
    const QString fileName = first.path("records.scv");
    first.form().mnu_CloseFileClick();

    RecordHarness second;
    second.makeForm();
    QVERIFY(second.openDocument(fileName));
    QVERIFY(!second.form().document().readOnly);
    QVERIFY(second.dialogs.scriptFinished());
}

// A new document is bound to its file by its first save, and from then on it is open here like any
// other: a second window asks.
void TestDocumentLocking::firstSaveTakesTheLock() {
    RecordHarness first;
    first.makeForm();
    first.form().mnu_NewDocumentClick();
    first.changeDocument();
    const QString fileName = first.path("new.scv");
    first.dialogs.choose(fileName);
    first.form().mnu_SaveClick();
    QVERIFY(QFileInfo::exists(fileName));

    RecordHarness second;
    second.makeForm();
    second.dialogs.answer(Answer::Yes).answer(Answer::Closed);
    second.form().OpenDocumentFile(fileName);

    QCOMPARE(second.dialogs.transcript().filter(openElsewhereQuestion()).size(), 1);
    QVERIFY(!second.form().document().isOpen());
    QVERIFY(first.dialogs.scriptFinished());
}

QTEST_MAIN(TestDocumentLocking)
#include "tst_documentlocking.moc"
