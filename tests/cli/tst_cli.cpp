// scrivora-cli as scripts use it: output formats, exit codes and the whole-document password commands.
#include "app/document_files_fixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Result {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    Result run(QStringList arguments, const QByteArray& input = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) const {
        for (QString& argument : arguments) argument.replace("$DIR", dir_.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(SCRIVORA_CLI_PATH, arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    void writeText(const QString& name, const QByteArray& text) const {
        scrivora::testing::writeFileBytes(path(name), text);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        writeText("pw", "geheim\n");
        writeText("pw2", "другой\r\n");
        writeText("wrong", "nope\n");
        writeText("junk.scv", "this is not a document");
        QCOMPARE(run({"new", path("plain.scv")}).exitCode, 0);
        QCOMPARE(run({"new", path("secret.scv"), "--english"}).exitCode, 0);
        QCOMPARE(run({"encrypt", path("secret.scv"), "--new-password-file", path("pw")}).exitCode, 0);
    }

    void exitCodes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no command") << QStringList{} << 1;
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 1;
        QTest::newRow("password as a plain argument")
            << QStringList{"tree", "$DIR/secret.scv", "--password", "geheim"} << 1;
        QTest::newRow("missing argument") << QStringList{"tree"} << 1;
        QTest::newRow("index out of range") << QStringList{"cat", "$DIR/plain.scv", "999"} << 1;
        QTest::newRow("not a document") << QStringList{"check", "$DIR/junk.scv"} << 2;
        QTest::newRow("missing file") << QStringList{"check", "$DIR/none.scv"} << 2;
        QTest::newRow("encrypted opened as plain") << QStringList{"check", "$DIR/secret.scv"} << 2;
        QTest::newRow("wrong password")
            << QStringList{"check", "$DIR/secret.scv", "--password-file", "$DIR/wrong"} << 2;
        QTest::newRow("plain opened as encrypted")
            << QStringList{"check", "$DIR/plain.scv", "--password-file", "$DIR/pw"} << 2;
        QTest::newRow("right password")
            << QStringList{"check", "$DIR/secret.scv", "--password-file", "$DIR/pw"} << 0;
        QTest::newRow("new refuses to replace") << QStringList{"new", "$DIR/plain.scv"} << 3;
        QTest::newRow("new into a missing folder") << QStringList{"new", "$DIR/no/such/x.scv"} << 3;
        QTest::newRow("help") << QStringList{"cat", "--help"} << 0;
    }
    void exitCodes() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        if (exitCode >= 2) QVERIFY2(result.err.contains(dir_.path().toUtf8()), result.err.constData());
    }

    void treeFormats() {
        const Result plain = run({"tree", path("plain.scv")});
        QCOMPARE(plain.exitCode, 0);
        QVERIFY(
            plain.out.startsWith(QStringLiteral("Раздел первый\n  Параграф 1\n    Первый совет\n").toUtf8()));
        const Result tsv = run({"tree", path("secret.scv"), "--tsv", "--password-stdin"}, "geheim\n");
        QCOMPARE(tsv.exitCode, 0);
        const QList<QByteArray> lines = tsv.out.split('\n');
        QCOMPARE(lines.at(0), QByteArray("0\t0\tfolder\tSection first"));
        QCOMPARE(lines.at(2), QByteArray("2\t2\trecord\tFirst council"));
        QCOMPARE(lines.at(38), QByteArray("38\t2\trecord\tThird council"));
    }

    void passwordCommandsRoundTrip() {
        QFile::copy(path("secret.scv"), path("cycle.scv"));
        QCOMPARE(run({"passwd", path("cycle.scv"), "--password-file", path("pw"), "--new-password-file",
                      path("pw2")})
                     .exitCode,
                 0);
        QCOMPARE(run({"check", path("cycle.scv"), "--password-file", path("pw")}).exitCode, 2);
        QCOMPARE(run({"check", path("cycle.scv"), "--password-file", path("pw2")}).exitCode, 0);
        QCOMPARE(run({"decrypt", path("cycle.scv"), "--password-file", path("pw2")}).exitCode, 0);
        const Result text = run({"cat", path("cycle.scv"), "2"});
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(text.out, QByteArray("Text of the first council - Paragraph 1 - Section first\n"));
    }

    void failedPasswordChangeKeepsFile() {
        QFile::copy(path("secret.scv"), path("keep.scv"));
        QFile before(path("keep.scv"));
        before.open(QIODevice::ReadOnly);
        const QByteArray original = before.readAll();
        QCOMPARE(run({"passwd", path("keep.scv"), "--password-file", path("wrong"), "--new-password-file",
                      path("pw2")})
                     .exitCode,
                 2);
        QFile after(path("keep.scv"));
        after.open(QIODevice::ReadOnly);
        QCOMPARE(after.readAll(), original);
    }

    void encryptedRecordNeedsItsPassword() {
        writeText("record.xml",
                  "<?xml version=\"1.0\"?><helpcontents><section title=\"S\">"
                  "<item title=\"r\" crypt=\"true\">MTLF</item></section></helpcontents>");
        QCOMPARE(run({"convert", path("record.xml")}).exitCode, 0);
        const Result tree = run({"tree", path("record.xml"), "--tsv"});
        QVERIFY(tree.out.contains("1\t1\tencrypted\tr"));
        QCOMPARE(run({"cat", path("record.xml"), "1"}).exitCode, 2);
        writeText("a", "a\n");
        const Result opened = run({"cat", path("record.xml"), "1", "--record-password-file", path("a")});
        QCOMPARE(opened.exitCode, 2);  // "xyz" is not RTF, so the password cannot be right
        writeText("demo", "demo\n");
        const QString demo = QStringLiteral(SCRIVORA_TEST_DATA "/../../examples/demo.scv");
        const Result gift = run({"cat", demo, "13", "--record-password-file", path("demo")});
        QCOMPARE(gift.exitCode, 0);
        QVERIFY(QString::fromUtf8(gift.out).startsWith(QStringLiteral("Подарки к Новому году\n")));
    }

    void catPrintsTextOrStoredRtf() {
        writeText("rich.xml",
                  "<?xml version=\"1.0\"?><helpcontents><section title=\"S\"><item title=\"r\">"
                  "{\\rtf1\\ansi\\ansicpg1251 \\b \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\b0\\par}</item>"
                  "</section></helpcontents>");
        const Result text = run({"cat", path("rich.xml"), "1"});
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(QString::fromUtf8(text.out).trimmed(), QStringLiteral("Привет"));
        const Result stored = run({"cat", path("rich.xml"), "1", "--rtf"});
        QVERIFY(stored.out.startsWith("{\\rtf1\\ansi"));
    }

    void exportMirrorsTreeWithSafeNames() {
        writeText(
            "odd.xml",
            "<?xml version=\"1.0\"?><helpcontents><section title=\"../up\"><item title=\"a/b\">one</item>"
            "<item title=\"a/b\">two</item><item title=\".hidden&#9;x\">three</item>"
            "<item title=\"locked\" crypt=\"true\">MTLF</item></section>"
            "<section title=\"Empty\"/></helpcontents>");
        const QString out = path("export");
        const Result result = run({"export", path("odd.xml"), out});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.contains("skipped \"locked\""));
        const QDir folder(out + "/___up");
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"_hidden_x.txt", "a_b (2).txt", "a_b.txt"}));
        QVERIFY(QDir(out + "/Empty").exists());
        QFile second(folder.filePath("a_b (2).txt"));
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), QByteArray("two"));
        writeText("a", "a\n");
        const Result opened = run({"export", path("odd.xml"), path("export2"), "--format", "rtf",
                                   "--record-password-file", path("a")});
        QCOMPARE(opened.exitCode, 0);
        QVERIFY(opened.err.contains("skipped \"locked\""));  // "xyz" is not RTF: the password is wrong
        QVERIFY(QFile::exists(path("export2/___up/a_b.rtf")));
        QCOMPARE(run({"export", path("odd.xml"), path("export3"), "--format", "pdf"}).exitCode, 1);
    }

    // As a cron job or a container runs it: no runtime folder in the environment, no noise on stderr.
    void printsOnlyItsOwnMessages() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        environment.remove("QT_QPA_PLATFORM");
        const Result check = run({"check", path("plain.scv")}, {}, environment);
        QCOMPARE(check.exitCode, 0);
        QCOMPARE(check.err, QByteArray());
        const Result exported = run({"export", path("plain.scv"), path("quiet")}, {}, environment);
        QCOMPARE(exported.exitCode, 0);
        QVERIFY2(exported.err.endsWith("records written to " + path("quiet").toUtf8() + "\n") &&
                     exported.err.count('\n') == 1,
                 exported.err.constData());
    }

    void convertIsIdempotent() {
        QFile::copy(path("plain.scv"), path("already.scv"));
        const Result result = run({"convert", path("already.scv")});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.contains("already compressed"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
