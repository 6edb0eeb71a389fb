// scrivora-cli as scripts use it: output formats, exit codes and the whole-document password commands.
#include "app/document_files_fixture.h"
#include "core/file_faults_fixture.h"
#include "safety/DocumentBackups.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

namespace {

// Holds what one run of the tool left behind: its exit code and its whole standard output and
// standard error, read after the process ended.
struct Result {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Every slot works inside this one temporary folder, and later slots reuse files written
    // earlier. search, for example, reads animals.xml written by search_data. QtTest runs private
    // slots in declaration order, so that order matters.
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Each "$DIR" in the arguments becomes the temporary folder's path, so data rows can name
    // files briefly. The input is written and the write channel closed, so a tool reading standard
    // input sees end of file after it.
    Result run(QStringList arguments, const QByteArray& input = {},
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) const {
        for (QString& argument : arguments) argument.replace("$DIR", dir_.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(SCRIVORA_CLI_PATH, arguments);
        process.write(input);
        process.closeWriteChannel();
        // The wait is 60 seconds at most. The exit code and both streams are read whether or not
        // the process finished in that time.
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    void writeText(const QString& name, const QByteArray& text) const {
        scrivora::testing::writeFileBytes(path(name), text);
    }

    // State and options of their own, so that the user's options file cannot turn backups off.
    QProcessEnvironment userFolders(const QString& state, const QString& config) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_STATE_HOME", path(state));
        environment.insert("XDG_CONFIG_HOME", path(config));
        return environment;
    }

    // Lists the backups kept for the named document under state/scrivora/backups. That is the
    // folder the tool uses when userFolders points XDG_STATE_HOME at state.
    QList<scrivora::BackupFile> backupsOf(const QString& name, const QString& state) const {
        return scrivora::DocumentBackups(path(name), {}, path(state + "/scrivora/backups")).files();
    }

private slots:
    // Prepares the files shared by all slots. pw2 ends in CR LF, so a password file's line end
    // must be dropped either way. junk.scv is not a document. plain.scv is made with the Russian
    // template; secret.scv is made with the English template and then encrypted with pw.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        writeText("pw", "geheim\n");
        writeText("pw2", "другой\r\n");
        writeText("wrong", "nope\n");
        writeText("junk.scv", "this is not a document");
        QCOMPARE(run({"new", path("plain.scv"), "--russian"}).exitCode, 0);
        QCOMPARE(run({"new", path("secret.scv"), "--english"}).exitCode, 0);
        QCOMPARE(run({"encrypt", path("secret.scv"), "--new-password-file", path("pw")}).exitCode, 0);
    }

    void newFollowsTheWindowsLanguage_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("firstSection");
        // Each row gives a locale, extra options and the title the new document's first section
        // must have. The German row has no language file and gets the Russian template.
        QTest::newRow("english system") << "en_US.UTF-8" << QStringList() << "Section first";
        QTest::newRow("russian system") << "ru_RU.UTF-8" << QStringList() << "Раздел первый";
        QTest::newRow("a language without a file") << "de_DE.UTF-8" << QStringList() << "Раздел первый";
        QTest::newRow("--russian on an english system")
            << "en_US.UTF-8" << QStringList{"--russian"} << "Раздел первый";
        QTest::newRow("--english on a russian system")
            << "ru_RU.UTF-8" << QStringList{"--english"} << "Section first";
    }

    // As the window, which loads the system's language file and then takes the English template.
    void newFollowsTheWindowsLanguage() {
        QFETCH(QString, lang);
        QFETCH(QStringList, options);
        QFETCH(QString, firstSection);
        QProcessEnvironment environment = userFolders("lang-state", "lang-config");
        // All four locale variables are set to the same value, so whichever of them the tool
        // reads, it gets the row's language.
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) environment.insert(name, lang);
        // Each row writes its own file, named after its tag with spaces turned to hyphens, for
        // example lang-english-system.scv.
        const QString file =
            path(QStringLiteral("lang-%1.scv").arg(QTest::currentDataTag()).replace(' ', '-'));
        QCOMPARE(run(QStringList{"new", file, "--force"} + options, {}, environment).exitCode, 0);
        const Result tree = run({"tree", file, "--tsv"});
        QVERIFY2(QString::fromUtf8(tree.out).contains(firstSection), tree.out.constData());
    }

    // Codes as these rows use them: 1 for a usage error, 2 when a document cannot be read or
    // opened, 3 when a file cannot be written, and 0 for success.
    void exitCodes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no command") << QStringList{} << 1;
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 1;
        // A password given as a plain argument is refused as a usage error, so only the file,
        // standard-input and prompt forms are left.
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
        QTest::newRow("import of no known format") << QStringList{"import", "$DIR/plain.scv", "$DIR/junk.scv"} << 2;
        QTest::newRow("import into no node") << QStringList{"import", "$DIR/plain.scv", "$DIR", "--into", "999"} << 1;
    }
    void exitCodes() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        // A message for code 2 or 3 must name the file, so its standard error has to contain the
        // temporary folder's path.
        if (exitCode >= 2) QVERIFY2(result.err.contains(dir_.path().toUtf8()), result.err.constData());
    }

    // What a user reads: one line naming the file once, in plain words, on the stream a Unix tool uses.
    void messages_data() {
        // "empty" holds only a line end, so the password read from it is empty and gives a usage
        // error (1), not a read failure.
        writeText("empty", "\n");
        writeText("broken.xml", "<?xml version=\"1.0\"?><helpcontents><section title=\"a\"></helpcontents");
        writeText("one.xml",
                  "<?xml version=\"1.0\"?><helpcontents><section title=\"S\">"
                  "<item title=\"r\">text</item></section></helpcontents>");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onStandardOutput");
        QTest::addColumn<QString>("expected");  // a regular expression for the whole output
        QTest::newRow("-h") << QStringList{"-h"} << QByteArray() << 0 << true << "Usage: scrivora-cli .*";
        QTest::newRow("help") << QStringList{"help"} << QByteArray() << 0 << true << "Usage: scrivora-cli .*";
        QTest::newRow("help on a command")
            << QStringList{"help", "cat"} << QByteArray() << 0 << true << "usage: scrivora-cli cat FILE .*";
        QTest::newRow("-h after a command") << QStringList{"check", "-h"} << QByteArray() << 0 << true
                                            << "usage: scrivora-cli check FILE\n.*";
        QTest::newRow("--version") << QStringList{"--version"} << QByteArray() << 0 << true
                                   << "scrivora-cli \\d+\\.\\d+(\\.\\d+)?\n";
        QTest::newRow("missing file names it once")
            << QStringList{"check", "$DIR/none.scv"} << QByteArray() << 2 << false
            << "scrivora-cli check: cannot read $DIR/none.scv: No such file or directory\n";
        QTest::newRow("damaged XML")
            << QStringList{"check", "$DIR/broken.xml"} << QByteArray() << 2 << false
            << "scrivora-cli check: cannot read $DIR/broken.xml: not a Scrivora document "
               "\\(damaged XML near byte \\d+\\)\n";
        QTest::newRow("encrypted without password")
            << QStringList{"tree", "$DIR/secret.scv"} << QByteArray() << 2 << false
            << "scrivora-cli tree: $DIR/secret.scv is encrypted; give its password with --password-file F, "
               "--password-stdin or --ask-password\n";
        QTest::newRow("wrong password")
            << QStringList{"check", "$DIR/secret.scv", "--password-file", "$DIR/wrong"} << QByteArray() << 2
            << false << "scrivora-cli check: cannot read $DIR/secret.scv: wrong password\n";
        QTest::newRow("empty password file")
            << QStringList{"check", "$DIR/secret.scv", "--password-file", "$DIR/empty"} << QByteArray() << 1
            << false << "scrivora-cli check: empty password\n";
        QTest::newRow("empty password on standard input")
            << QStringList{"check", "$DIR/secret.scv", "--password-stdin"} << QByteArray("\n") << 1 << false
            << "scrivora-cli check: empty password\n";
        QTest::newRow("password for a plain document")
            << QStringList{"check", "$DIR/plain.scv", "--password-file", "$DIR/pw"} << QByteArray() << 2
            << false << "scrivora-cli check: $DIR/plain.scv is not encrypted; leave out the password\n";
        // Decrypting a plain document succeeds. Its note goes to standard error without the
        // "scrivora-cli decrypt:" prefix that errors carry.
        QTest::newRow("decrypt a plain document")
            << QStringList{"decrypt", "$DIR/plain.scv", "--password-file", "$DIR/pw"} << QByteArray() << 0
            << false << "$DIR/plain.scv is not encrypted; nothing changed\n";
        QTest::newRow("encrypt an encrypted document")
            << QStringList{"encrypt", "$DIR/secret.scv", "--new-password-file", "$DIR/pw2"} << QByteArray()
            << 1 << false
            << "scrivora-cli encrypt: $DIR/secret.scv is already encrypted; passwd changes its password\n";
        QTest::newRow("two ways to give the password")
            << QStringList{"check", "$DIR/secret.scv", "--password-file", "$DIR/pw", "--password-stdin"}
            << QByteArray("geheim\n") << 1 << false
            << "scrivora-cli check: give the password one way only: --password-file F, --password-stdin or "
               "--ask-password\n";
        // one.xml holds a section and one item: 2 nodes, of which 1 is a record.
        QTest::newRow("one record") << QStringList{"check", "$DIR/one.xml"} << QByteArray() << 0 << true
                                    << "$DIR/one.xml: 2 nodes, 1 record\n";
        QTest::newRow("cat of a folder")
            << QStringList{"cat", "$DIR/one.xml", "0"} << QByteArray() << 1 << false
            << "scrivora-cli cat: node 0 of $DIR/one.xml is a folder, which holds no text of its own; tree "
               "lists what it holds\n";
    }
    void messages() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(bool, onStandardOutput);
        QFETCH(QString, expected);
        const Result result = run(arguments, input);
        // The row says which stream carries the message; the other stream must be empty, as
        // checked after the exit code.
        const QString shown = QString::fromUtf8(onStandardOutput ? result.out : result.err);
        // anchoredPattern makes the whole output match, not just part of it. The escaped path
        // keeps characters of the temporary path literal. DotMatchesEverythingOption lets ".*" run
        // across the lines of a help text.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(
                                        expected.replace("$DIR", QRegularExpression::escape(dir_.path()))),
                                    QRegularExpression::DotMatchesEverythingOption)
                     .match(shown)
                     .hasMatch(),
                 qPrintable(shown));
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2((onStandardOutput ? result.err : result.out).isEmpty(),
                 (onStandardOutput ? result.err : result.out).constData());
    }

    // Plain tree output indents two spaces per level. --tsv prints index, depth, kind and title,
    // separated by tabs.
    void treeFormats() {
        const Result plain = run({"tree", path("plain.scv")});
        QCOMPARE(plain.exitCode, 0);
        QVERIFY(
            plain.out.startsWith(QStringLiteral("Раздел первый\n  Параграф 1\n    Первый совет\n").toUtf8()));
        // The password comes on standard input with a line end, which the tool drops, just as it
        // does for password files.
        const Result tsv = run({"tree", path("secret.scv"), "--tsv", "--password-stdin"}, "geheim\n");
        QCOMPARE(tsv.exitCode, 0);
        const QList<QByteArray> lines = tsv.out.split('\n');
        QCOMPARE(lines.at(0), QByteArray("0\t0\tfolder\tSection first"));
        QCOMPARE(lines.at(2), QByteArray("2\t2\trecord\tFirst council"));
        QCOMPARE(lines.at(38), QByteArray("38\t2\trecord\tThird council"));
    }

    // Works on a copy so secret.scv stays encrypted with pw for the slots that follow.
    void passwordCommandsRoundTrip() {
        QFile::copy(path("secret.scv"), path("cycle.scv"));
        QCOMPARE(run({"passwd", path("cycle.scv"), "--password-file", path("pw"), "--new-password-file",
                      path("pw2")})
                     .exitCode,
                 0);
        // After passwd, the old password fails like a wrong one (2) and the new one opens the
        // copy.
        QCOMPARE(run({"check", path("cycle.scv"), "--password-file", path("pw")}).exitCode, 2);
        QCOMPARE(run({"check", path("cycle.scv"), "--password-file", path("pw2")}).exitCode, 0);
        QCOMPARE(run({"decrypt", path("cycle.scv"), "--password-file", path("pw2")}).exitCode, 0);
        // After decrypt, cat needs no password; node 2 is the first record of the English
        // template.
        const Result text = run({"cat", path("cycle.scv"), "2"});
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(text.out, QByteArray("Text of the first council - Paragraph 1 - Section first\n"));
    }

    // A passwd given the wrong current password must fail with 2 and leave the file byte for byte
    // as it was.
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
        // convert rewrites record.xml in compressed form, and the commands below still open it by
        // the same name.
        QCOMPARE(run({"convert", path("record.xml")}).exitCode, 0);
        const Result tree = run({"tree", path("record.xml"), "--tsv"});
        // A record marked crypt shows in tree as "encrypted", and cat cannot print it without the
        // record password (2).
        QVERIFY(tree.out.contains("1\t1\tencrypted\tr"));
        QCOMPARE(run({"cat", path("record.xml"), "1"}).exitCode, 2);
        writeText("a", "a\n");
        const Result opened = run({"cat", path("record.xml"), "1", "--record-password-file", path("a")});
        QCOMPARE(opened.exitCode, 2);  // "xyz" is not RTF, so the password cannot be right
        writeText("demo", "demo\n");
        const QString demo = QStringLiteral(SCRIVORA_TEST_DATA "/../../examples/demo.scv");
        // Record 13 of the example document opens with the password "demo", read from a file that
        // ends in a line end.
        const Result gift = run({"cat", demo, "13", "--record-password-file", path("demo")});
        QCOMPARE(gift.exitCode, 0);
        QVERIFY(QString::fromUtf8(gift.out).startsWith(QStringLiteral("Подарки к Новому году\n")));
    }

    // By default cat prints the text taken out of the record's RTF. With --rtf it prints the
    // stored RTF unchanged.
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

    // Titles become names as follows: "../up" turns into "___up", the second "a/b" turns into "a_b
    // (2)", the tab in ".hidden\tx" turns into "_hidden_x", and the encrypted record is skipped
    // with a note. The empty section still becomes a folder.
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
        // QDir::Hidden is included so the listing also proves that no exported name starts with a
        // dot.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"_hidden_x.txt", "a_b (2).txt", "a_b.txt"}));
        QVERIFY(QDir(out + "/Empty").exists());
        // The second record titled "a/b" is the one that gets " (2)", so its file holds "two".
        QFile second(folder.filePath("a_b (2).txt"));
        QVERIFY(second.open(QIODevice::ReadOnly));
        QCOMPARE(second.readAll(), QByteArray("two"));
        writeText("a", "a\n");
        // With a wrong record password the RTF export still succeeds and skips the locked record.
        // An unknown --format, such as pdf, is a usage error (1).
        const Result opened = run({"export", path("odd.xml"), path("export2"), "--format", "rtf",
                                   "--record-password-file", path("a")});
        QCOMPARE(opened.exitCode, 0);
        QVERIFY(opened.err.contains("skipped \"locked\""));  // "xyz" is not RTF: the password is wrong
        QVERIFY(QFile::exists(path("export2/___up/a_b.rtf")));
        QCOMPARE(run({"export", path("odd.xml"), path("export3"), "--format", "pdf"}).exitCode, 1);
    }

    // export --as: the subtree of --node in one file, which is never replaced; wrong combinations are
    // usage errors.
    void exportAs_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("written");
        // Node 1 is section b. Each heading is the path within the subtree, joined by " › " and
        // underlined with one "=" per character: "b" gets "=", "b › c" gets "=====".
        QTest::newRow("subtree as text") << QStringList{"--as", "text", "--node", "1"} << 0
                                         << QStringLiteral("b\n=\n\nb › c\n=====\n\nsea\n\n");
        QTest::newRow("unknown format") << QStringList{"--as", "doc"} << 1 << QString();
        QTest::newRow("with --format") << QStringList{"--as", "text", "--format", "txt"} << 1 << QString();
        QTest::newRow("node without --as") << QStringList{"--node", "1"} << 1 << QString();
        QTest::newRow("node out of range") << QStringList{"--as", "text", "--node", "9"} << 1 << QString();
    }
    void exportAs() {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, written);
        writeText("as.xml", "<?xml version=\"1.0\"?><helpcontents><section title=\"a\"><section title=\"b\">"
                            "<item title=\"c\">sea</item></section></section></helpcontents>");
        // Each row writes to its own file, named after its tag. A refused row must leave nothing
        // there, since written is then empty.
        const QString out = path(QStringLiteral("as-%1.txt").arg(QTest::currentDataTag()));
        QCOMPARE(run(QStringList{"export", path("as.xml"), out} + options).exitCode, exitCode);
        QCOMPARE(QString::fromUtf8(scrivora::testing::fileBytes(out)), written);
        // Exporting again to the same file must be refused with 3, because --as never replaces its
        // file.
        if (exitCode == 0) QCOMPARE(run(QStringList{"export", path("as.xml"), out} + options).exitCode, 3);
    }

    // The window's search from a script: the node indexes found, as tree --tsv numbers them.
    void search_data() {
        // The indexes are: 0 Звери, 1 Ёжик (tags and RTF text), 2 the Hedgehogs subsection, 3
        // plain, 4 the locked record, tagged hedgehog.
        writeText(
            "animals.xml",
            "<?xml version=\"1.0\"?><helpcontents><section title=\"Звери\">"
            "<item title=\"Ёжик\" tag1=\"колючий\" tag2=\"лесной\">"
            "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\b hedgehog\\b0\\par}</item>"
            "<subsection title=\"Hedgehogs\"><item title=\"plain\">Plain HEDGEHOG text</item></subsection>"
            "<item title=\"locked\" crypt=\"true\" tag1=\"hedgehog\">MTLF</item></section></helpcontents>");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QList<int>>("found");
        const QString animals = path("animals.xml");
        // With no field option, every field is searched: the text of 1 and 3, the title of 2 and
        // the tag of 4.
        QTest::newRow("all fields when none given")
            << QStringList{animals, "hedgehog"} << 0 << QList<int>{1, 2, 3, 4};
        // Text search is case-insensitive, and it skips containers and encrypted text, which
        // leaves 1 and 3.
        QTest::newRow("text: no containers, no encrypted text")
            << QStringList{animals, "HedgeHog", "--text"} << 0 << QList<int>{1, 3};
        QTest::newRow("title") << QStringList{animals, "hedgehog", "--title"} << 0 << QList<int>{2};
        QTest::newRow("title and tags")
            << QStringList{animals, "hedgehog", "--title", "--tags"} << 0 << QList<int>{2, 4};
        // The two tags are matched as one text with a space between them, so "колючий лесной"
        // finds record 1.
        QTest::newRow("tags across a space")
            << QStringList{animals, "колючий лесной", "--tags"} << 0 << QList<int>{1};
        // Blanks around the search text are dropped, and Cyrillic case is folded, so " ПРИВЕТ\t"
        // matches the record's RTF text.
        QTest::newRow("Cyrillic case in RTF text")
            << QStringList{animals, " ПРИВЕТ\t", "--text"} << 0 << QList<int>{1};
        // Finding nothing exits with 4, not 0. A search text of blanks alone finds nothing either.
        QTest::newRow("nothing found") << QStringList{animals, "giraffe"} << 4 << QList<int>{};
        QTest::newRow("blank text finds nothing") << QStringList{animals, "  "} << 4 << QList<int>{};
        QTest::newRow("encrypted document")
            << QStringList{path("secret.scv"), "section first", "--title", "--password-file", path("pw")} << 0
            << QList<int>{0};
        QTest::newRow("encrypted document, no password")
            << QStringList{path("secret.scv"), "council"} << 2 << QList<int>{};
        QTest::newRow("text missing") << QStringList{animals} << 1 << QList<int>{};
        // Whole-word search drops 2, because "Hedgehogs" does not match the whole word "hedgehog".
        QTest::newRow("whole word") << QStringList{animals, "hedgehog", "--word"} << 0 << QList<int>{1, 3, 4};
        QTest::newRow("match case") << QStringList{animals, "HEDGEHOG", "--case"} << 0 << QList<int>{3};
        QTest::newRow("regular expression")
            << QStringList{animals, "HEDGE(hog)?S$", "--regex", "--title"} << 0 << QList<int>{2};
        // "Plain" begins with a capital, so a case-sensitive "^plain" finds nothing (4).
        QTest::newRow("regular expression, case")
            << QStringList{animals, "^plain", "--regex", "--case", "--text"} << 4 << QList<int>{};
        // "hedge\w*" matches "Hedgehogs" as a whole word, so only title 2 is found.
        QTest::newRow("regular expression, whole word")
            << QStringList{animals, "hedge\\w*", "--regex", "--word", "--title"} << 0 << QList<int>{2};
        QTest::newRow("regular expression that does not compile")
            << QStringList{animals, "hedge(", "--regex"} << 1 << QList<int>{};
    }
    void search() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QList<int>, found);
        const Result result = run(QStringList{"search", "--tsv"} + arguments);
        QCOMPARE(result.exitCode, exitCode);
        QList<int> indexes;
        // The first tab-separated column is the node index, the same number tree --tsv gives.
        for (const QByteArray& line : result.out.split('\n'))
            if (!line.isEmpty()) indexes << line.split('\t').first().toInt();
        QCOMPARE(indexes, found);
    }

    void searchPrintsAsTreeDoes() {
        // Results are indented by depth as tree indents them: Ёжик at depth 1 gets two spaces,
        // plain at depth 2 gets four.
        const Result indented = run({"search", path("animals.xml"), "hedgehog", "--text"});
        QCOMPARE(indented.out, QStringLiteral("  Ёжик\n    plain\n").toUtf8());
        const Result tsv = run({"search", path("animals.xml"), "hedgehog", "--tags", "--tsv"});
        QCOMPARE(tsv.out, QByteArray("4\t1\tencrypted\tlocked\n"));
    }

    void searchPrintsPaths() {
        const Result paths = run({"search", path("animals.xml"), "hedgehog", "--text", "--paths"});
        // --paths prints each result's titles from the top level down, joined by " › ", instead of
        // indenting.
        QCOMPARE(paths.out, QStringLiteral("Звери › Ёжик\nЗвери › Hedgehogs › plain\n").toUtf8());
        const Result tsv = run({"search", path("animals.xml"), "hedgehog", "--tags", "--paths", "--tsv"});
        QCOMPARE(tsv.out, QByteArray("4\tЗвери › locked\n"));
        // "[a-" does not compile, which is a usage error (1), and the message says so.
        const Result wrong = run({"search", path("animals.xml"), "[a-", "--regex"});
        QCOMPARE(wrong.exitCode, 1);
        QVERIFY(wrong.err.contains("regular expression"));
    }

    // An export appears whole or not at all: into an empty folder it goes, a full one it refuses, and
    // one that fails half-way leaves neither the destination nor its staging folder behind.
    void exportIsAllOrNothing() {
        // Record b is longer than the 20-byte file-size limit used below, and record a fits within
        // it.
        writeText("two.xml",
                  "<?xml version=\"1.0\"?><helpcontents><section title=\"s\"><item title=\"a\">first record</item>"
                  "<item title=\"b\">second record, longer than the limit below</item></section></helpcontents>");
        // A folder that exists but is empty is accepted as a destination.
        QVERIFY(QDir().mkpath(path("all/empty")));
        QCOMPARE(run({"export", path("two.xml"), path("all/empty")}).exitCode, 0);
        QCOMPARE(QDir(path("all/empty/s")).entryList(QDir::Files), (QStringList{"a.txt", "b.txt"}));

        // The second export into the now-full folder is refused with 3, and the files already
        // there are left alone.
        QCOMPARE(run({"export", path("two.xml"), path("all/empty")}).exitCode, 3);
        QCOMPARE(QDir(path("all/empty/s")).entryList(QDir::Files), (QStringList{"a.txt", "b.txt"}));

        // The file-size limit and the ignored SIGXFSZ pass to the tool: its second file cannot be written.
        const Result failed = [&] {
            const scrivora::testing::FileSizeLimit limit(20);
            return run({"export", path("two.xml"), path("all/failed")});
        }();
        QCOMPARE(failed.exitCode, 3);
        QVERIFY2(failed.err.contains(path("all/failed/s/b.txt").toUtf8()), failed.err.constData());
        // The hidden entries are listed too, so a leftover staging folder would show up. Only
        // "empty" may remain in "all".
        QCOMPARE(QDir(path("all")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"empty"});
    }

    // As a cron job or a container runs it: no runtime folder in the environment, no noise on stderr.
    void printsOnlyItsOwnMessages() {
        // Without XDG_RUNTIME_DIR and QT_QPA_PLATFORM, check must print nothing on standard error,
        // and export must print exactly one line, its summary.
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

    // Every command that replaces a document keeps the file it replaced, as the window's saves do.
    void replacingCommandsKeepBackups_data() {
        // The template XML is written uncompressed, so convert has something to change.
        writeText("uncompressed.xml", scrivora::testing::templateXml());
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("arguments");
        // "$FILE" is replaced by each row's own copy of the source. "$DIR" is left for run to
        // replace.
        QTest::newRow("encrypt") << "plain.scv"
                                 << QStringList{"encrypt", "$FILE", "--new-password-file", "$DIR/pw"};
        QTest::newRow("passwd") << "secret.scv"
                                << QStringList{"passwd", "$FILE", "--password-file", "$DIR/pw",
                                               "--new-password-file", "$DIR/pw2"};
        QTest::newRow("decrypt") << "secret.scv"
                                 << QStringList{"decrypt", "$FILE", "--password-file", "$DIR/pw"};
        QTest::newRow("convert") << "uncompressed.xml" << QStringList{"convert", "$FILE"};
        QTest::newRow("new --force") << "plain.scv" << QStringList{"new", "$FILE", "--force"};
        writeText("theirs.xml",
                  "<?xml version=\"1.0\"?><helpcontents><section title=\"Theirs\">"
                  "<item title=\"t\">text</item></section></helpcontents>");
        QTest::newRow("merge") << "plain.scv" << QStringList{"merge", "$FILE", "$DIR/theirs.xml"};
        writeText("outline.opml", "<opml><body><outline text=\"Idea\"/></body></opml>");
        QTest::newRow("import") << "plain.scv" << QStringList{"import", "$FILE", "$DIR/outline.opml"};
        QTest::newRow("import, encrypted")
            << "secret.scv" << QStringList{"import", "$FILE", "$DIR/outline.opml", "--password-file", "$DIR/pw"};
    }
    void replacingCommandsKeepBackups() {
        QFETCH(QString, source);
        QFETCH(QStringList, arguments);
        // The file name comes from the tag with its spaces removed, for example
        // "backed-up-new--force.scv".
        const QString name = QStringLiteral("backed-up-%1.scv").arg(QTest::currentDataTag()).remove(' ');
        QVERIFY(QFile::copy(path(source), path(name)));
        const QByteArray before = scrivora::testing::fileBytes(path(name));
        arguments.replaceInStrings("$FILE", path(name));
        // All rows share the state and config folders. backupsOf selects by document, so each row
        // sees only its own backup.
        const Result result = run(arguments, {}, userFolders("state", "config"));
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(!result.err.contains("backup"), result.err.constData());
        // The command must actually change the file, and exactly one backup must hold the bytes it
        // had before.
        QVERIFY(scrivora::testing::fileBytes(path(name)) != before);
        const QList<scrivora::BackupFile> backups = backupsOf(name, "state");
        QCOMPARE(backups.size(), 1);
        QCOMPARE(scrivora::testing::fileBytes(backups[0].path), before);
    }

    // The import lands in the node --into names, under the document's password; a source that cannot
    // be read leaves the file as it was.
    void importGoesInWholeOrNotAtAll() {
        QVERIFY(QFile::copy(path("secret.scv"), path("import.scv")));
        writeText("tree.opml", "<opml><body><outline text=\"Plans\"><outline text=\"Trip\" _note=\"Pack\"/>"
                               "</outline></body></opml>");
        const QStringList password{"--password-file", path("pw")};
        // Imports into node 0 of the encrypted copy, using the document's own password.
        const Result imported = run(QStringList{"import", path("import.scv"), path("tree.opml"), "--into", "0"} + password);
        QCOMPARE(imported.exitCode, 0);
        QVERIFY2(imported.err.contains("1 record imported"), imported.err.constData());
        const Result tree = run(QStringList{"tree", path("import.scv"), "--tsv"} + password);
        QCOMPARE(tree.exitCode, 0);
        // Node 0 is a top-level section: the import is its last child, the outline inside it.
        QVERIFY2(tree.out.contains("\t1\tfolder\ttree\n") && tree.out.contains("\t2\tfolder\tPlans\n") &&
                     tree.out.contains("\t3\trecord\tTrip\n"),
                 tree.out.constData());
        // A cut-off source file must be refused with 2. The message names the source, and the
        // document's bytes stay unchanged.
        const QByteArray before = scrivora::testing::fileBytes(path("import.scv"));
        writeText("cut.ctd", "<cherrytree><node name=\"a\">");
        const Result refused = run(QStringList{"import", path("import.scv"), path("cut.ctd")} + password);
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(path("cut.ctd").toUtf8()) && refused.err.contains("nothing was imported"),
                 refused.err.constData());
        QCOMPARE(scrivora::testing::fileBytes(path("import.scv")), before);
    }

    // The options file can turn backups off; a backup that cannot be kept is told, and the command
    // still does what it was asked.
    void backupsFollowOptionsAndNeverStopACommand() {
        // keepLast=0 and keepDays=0 in the "off" config folder turn backups off. After two
        // replacing commands the state folder must never have been made.
        writeText("off/scrivora/safety.ini", "[backups]\nkeepLast=0\nkeepDays=0\n");
        QFile::copy(path("plain.scv"), path("off.scv"));
        QCOMPARE(run({"encrypt", path("off.scv"), "--new-password-file", path("pw")}, {},
                     userFolders("off-state", "off"))
                     .exitCode,
                 0);
        QCOMPARE(run({"new", path("off.scv"), "--force"}, {}, userFolders("off-state", "off")).exitCode, 0);
        QVERIFY(!QFileInfo::exists(path("off-state")));

        // The state folder's path is a regular file, so no backup can be kept. The command still
        // exits with 0 and says so on standard error.
        writeText("state-is-a-file", "not a folder");
        QFile::copy(path("plain.scv"), path("nowhere.scv"));
        const Result result = run({"encrypt", path("nowhere.scv"), "--new-password-file", path("pw")}, {},
                                  userFolders("state-is-a-file", "config"));
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.err.startsWith(path("nowhere.scv").toUtf8() +
                                       " was saved, but its previous version was not kept as a backup: " +
                                       path("state-is-a-file").toUtf8()),
                 result.err.constData());
        // The file was encrypted despite the failed backup, so it opens with pw.
        QCOMPARE(run({"check", path("nowhere.scv"), "--password-file", path("pw")}).exitCode, 0);
    }

    // Titles and record texts holding terminal escapes (a window title, a colour, CSI as a C1 code, DEL, a
    // direction override) reach the terminal as visible escapes; tab and line end pass only as layout:
    // in record text, and as the separators of --tsv.
    void controlCharactersReachNoTerminal_data() {
        // escapes-before.xml has the same titles as escapes.xml but the text "old", so diff and
        // merge find a change to report.
        writeText("escapes.xml",
                  "<?xml version=\"1.0\"?><helpcontents><section title=\"&#27;]0;owned&#7;Folder\">"
                  "<item title=\"Red&#27;[31m&#x9b;2J&#x7f;&#x202e;txt.exe&#9;tab&#10;line\">"
                  "Text&#27;[2J with&#9;tab&#13;&#10;line&#13;over</item></section></helpcontents>");
        writeText("escapes-before.xml",
                  "<?xml version=\"1.0\"?><helpcontents><section title=\"&#27;]0;owned&#7;Folder\">"
                  "<item title=\"Red&#27;[31m&#x9b;2J&#x7f;&#x202e;txt.exe&#9;tab&#10;line\">old</item>"
                  "</section></helpcontents>");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArrayList>("shown");
        QTest::addColumn<int>("tabsPerLine");  // -1: as the text has them
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("onStandardError");
        const QString file = path("escapes.xml");
        const QString before = path("escapes-before.xml");
        const QByteArray folder = "\\x1b]0;owned\\x07Folder";
        const QByteArray record = "Red\\x1b[31m\\x9b2J\\x7f\\u202etxt.exe\\x09tab\\x0aline";
        // --rtf keeps the tab and the CR LF pair as they are, and writes the lone CR as \x0d.
        const QByteArray stored = "Text\\x1b[2J with\ttab\r\nline\\x0dover";
        const QByteArray text = "Text\\x1b[2J with\ttab\nline\nover";  // a reader's line ends
        // A record's path joins the folder and the record with " › ", as in diff, textconv and
        // merge.
        const QByteArray shownPath = folder + " › " + record;
        QTest::newRow("tree") << QStringList{"tree", file} << QByteArrayList{folder, "  " + record} << 0 << 0
                              << false;
        // Tabs inside titles are escaped, so each --tsv line holds only its 3 separators.
        QTest::newRow("tree --tsv") << QStringList{"tree", file, "--tsv"}
                                    << QByteArrayList{"0\t0\tfolder\t" + folder, "1\t1\trecord\t" + record}
                                    << 3 << 0 << false;
        QTest::newRow("search") << QStringList{"search", file, "owned"} << QByteArrayList{folder} << 0 << 0
                                << false;
        QTest::newRow("search --tsv") << QStringList{"search", file, "txt.exe", "--tsv"}
                                      << QByteArrayList{"1\t1\trecord\t" + record} << 3 << 0 << false;
        QTest::newRow("cat") << QStringList{"cat", file, "1"} << QByteArrayList{text} << -1 << 0 << false;
        QTest::newRow("cat --rtf") << QStringList{"cat", file, "1", "--rtf"} << QByteArrayList{stored} << -1
                                   << 0 << false;
        // diff exits with 1 when the documents differ and prints changed text as indented "+"
        // lines.
        QTest::newRow("diff") << QStringList{"diff", before, file}
                              << QByteArrayList{"changed (text): " + shownPath,
                                                "    + Text\\x1b[2J with\ttab\n"}
                              << -1 << 1 << false;
        QTest::newRow("diff --tsv") << QStringList{"diff", before, file, "--tsv"}
                                    << QByteArrayList{"text\t" + shownPath + "\t" + shownPath + "\n"} << 2
                                    << 1 << false;
        QTest::newRow("textconv") << QStringList{"textconv", file}
                                  << QByteArrayList{"# " + shownPath + "\n", text} << -1 << 0 << false;
        QTest::newRow("merge") << QStringList{"merge", file, before, "-o", path("escapes-merged.xml")}
                               << QByteArrayList{"conflict: " + shownPath + "; "} << -1 << 1 << true;
    }
    void controlCharactersReachNoTerminal() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArrayList, shown);
        QFETCH(int, tabsPerLine);
        QFETCH(int, exitCode);
        QFETCH(bool, onStandardError);
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        const QByteArray& printed = onStandardError ? result.err : result.out;
        for (const QByteArray& escaped : shown) QVERIFY2(printed.contains(escaped), printed.constData());
        const QString out = QString::fromUtf8(printed);
        // Checks every character printed. Only line feed, tab, and CR directly before a line feed
        // may be control characters. Anything else must be at least U+0020, lie outside
        // U+007F–U+009F, and not be U+202E. A failure names the code point in four hex digits and
        // its position.
        for (qsizetype i = 0; i < out.size(); ++i) {
            const char16_t ch = out.at(i).unicode();
            const bool layout = ch == u'\n' || ch == u'\t' || (ch == u'\r' && out.mid(i + 1, 1) == u"\n");
            QVERIFY2(layout || (ch >= 0x20 && (ch < 0x7F || ch > 0x9F) && ch != 0x202E),
                     qPrintable(QStringLiteral("U+%1 at %2").arg(int(ch), 4, 16, QLatin1Char('0')).arg(i)));
        }
        // Each non-empty line must hold exactly the row's count of tabs, which ties tabs to the
        // --tsv separators alone.
        if (tabsPerLine >= 0)
            for (const QByteArray& line : printed.split('\n'))
                if (!line.isEmpty()) QCOMPARE(line.count('\t'), tabsPerLine);
    }

    // The names an export makes stand for titles as plain as they can: no control character, no
    // direction override.
    void exportNamesHoldNoControlCharacters() {
        const QString out = path("escaped-export");
        QCOMPARE(run({"export", path("escapes.xml"), out}).exitCode, 0);
        // Each control character becomes "_": "\e]0;owned\aFolder" gives "_]0;owned_Folder". DEL
        // followed by U+202E gives the "__" in the record's name.
        QCOMPARE(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"_]0;owned_Folder"});
        QCOMPARE(QDir(out + "/_]0;owned_Folder").entryList(QDir::Files),
                 QStringList{"Red_[31m_2J__txt.exe_tab_line.txt"});
    }

    // An HTML export keeps a record's web, mail and file links; a link with any other scheme, or
    // none, is written as its text alone, however the address is dressed up.
    void htmlExportLinksOnlyToSafeTargets_data() {
        QTest::addColumn<QByteArray>("target");
        // For each row, the link's target and the href expected in the HTML.
        QTest::addColumn<QByteArray>("href");  // empty: no link at all
        QTest::newRow("javascript") << QByteArray("javascript:alert(1)") << QByteArray();
        QTest::newRow("javascript in capitals") << QByteArray("JavaScript:alert(1)") << QByteArray();
        // Blanks before the scheme do not hide it: the link is still dropped.
        QTest::newRow("javascript after blanks") << QByteArray("  javascript:alert(1)") << QByteArray();
        QTest::newRow("data") << QByteArray("data:text/html,<script>alert(1)</script>") << QByteArray();
        QTest::newRow("custom scheme") << QByteArray("steam://run/440") << QByteArray();
        QTest::newRow("no scheme") << QByteArray("notes.html") << QByteArray();
        QTest::newRow("https") << QByteArray("https://example.com/a?b=1")
                               << QByteArray("https://example.com/a?b=1");
        QTest::newRow("mailto") << QByteArray("mailto:a@example.com") << QByteArray("mailto:a@example.com");
        QTest::newRow("file") << QByteArray("file:///home/u/notes.txt")
                              << QByteArray("file:///home/u/notes.txt");
    }
    void htmlExportLinksOnlyToSafeTargets() {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, href);
        // The target is HTML-escaped before it goes into the XML, so the "<script>" of the data
        // row cannot break the file; the XML reader restores it before the RTF sees it.
        writeText("link.xml",
                  "<?xml version=\"1.0\"?><helpcontents><section title=\"s\"><item title=\"r\">"
                  "{\\rtf1\\ansi {\\field{\\*\\fldinst{HYPERLINK \"" +
                      QString::fromLatin1(target).toHtmlEscaped().toLatin1() +
                      "\"}}{\\fldrslt{click me}}}\\par}</item></section></helpcontents>");
        // Each row exports to its own folder. Section s and record r become s/r.html.
        const QString out = path("html-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        QCOMPARE(run({"export", path("link.xml"), out, "--format", "html"}).exitCode, 0);
        QFile exported(out + "/s/r.html");
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QByteArray html = exported.readAll();
        QVERIFY2(html.contains("click me"), html.constData());
        if (href.isEmpty())
            QVERIFY2(!html.contains("<a "), html.constData());
        else
            QVERIFY2(html.contains("<a href=\"" + href + "\""), html.constData());
    }

    // The deciphered text of an encrypted document or record is its owner's alone once exported; a
    // plain document's export is made as any new folder is.
    void exportOfDecipheredTextIsPrivate_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("ownerOnly");
        writeText("demo", "demo\n");
        const QString demo = QStringLiteral(SCRIVORA_TEST_DATA "/../../examples/demo.scv");
        QTest::newRow("plain document")
            << QStringList{"export", path("plain.scv"), "$DIR/private-plain"} << false;
        QTest::newRow("encrypted document")
            << QStringList{"export", path("secret.scv"), "$DIR/private-secret", "--password-file", path("pw")}
            << true;
        QTest::newRow("encrypted record")
            << QStringList{"export", demo, "$DIR/private-record", "--record-password-file", path("demo")}
            << true;
    }
    void exportOfDecipheredTextIsPrivate() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, ownerOnly);
        // umask can only be read by setting it, so it is set and then restored. With a mask of
        // 022, a plain export expects 0755 for folders and 0644 for files.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        QCOMPARE(run(arguments).exitCode, 0);
        // The third argument is the destination, still holding "$DIR", which run replaced only in
        // its own copy.
        const QString root = QString(arguments.at(2)).replace("$DIR", dir_.path());
        const auto modeOf = [](const QString& file) {
            struct stat status {};
            ::stat(QFile::encodeName(file).constData(), &status);
            return status.st_mode & 07777;
        };
        QCOMPARE(modeOf(root), ownerOnly ? 0700u : (0777u & ~mask));
        QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        int files = 0;
        while (entries.hasNext()) {
            const QString entry = entries.next();
            const bool folder = entries.fileInfo().isDir();
            files += folder ? 0 : 1;
            // A private export expects 0700 for folders and 0600 for files, whatever the mask.
            // Otherwise the usual modes with the mask taken away are expected.
            const mode_t expected = ownerOnly ? (folder ? 0700u : 0600u) : ((folder ? 0777u : 0666u) & ~mask);
            QVERIFY2(modeOf(entry) == expected, qPrintable(entry));
        }
        // At least one file must have been checked, so an export that wrote nothing cannot pass.
        QVERIFY(files > 0);
    }

    // Ctrl-C at the hidden password prompt ends the tool as Ctrl-C does, and gives the terminal its echo
    // back: a shell left without echo looks broken.
    void interruptedPromptGivesTheEchoBack() {
        int terminal = -1;
        const QByteArray tool = SCRIVORA_CLI_PATH;
        const QByteArray document = QFile::encodeName(path("secret.scv"));
        // forkpty gives the child a pseudo-terminal, so the prompt reads from a real terminal. If
        // execl fails, _exit(127) keeps the child from running the rest of the test.
        const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        QVERIFY(child >= 0);
        if (child == 0) {
            ::execl(tool.constData(), "scrivora-cli", "tree", document.constData(), "--ask-password",
                    nullptr);
            ::_exit(127);
        }
        // Reads the ECHO flag of the terminal through the master side that the parent keeps.
        const auto echoes = [terminal] {
            termios settings{};
            ::tcgetattr(terminal, &settings);
            return (settings.c_lflag & ECHO) != 0;
        };
        // Echo switched off shows that the hidden prompt is waiting; SIGINT is sent only after
        // that.
        QTRY_VERIFY_WITH_TIMEOUT(!echoes(), 30000);  // asking now
        QCOMPARE(::kill(child, SIGINT), 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The tool must die from SIGINT itself, not exit with a code, and it must have turned echo
        // back on first.
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
        QVERIFY(echoes());
        ::close(terminal);
    }

    // A link to another record names it by its uid: cat shows where it leads, an HTML export leads to
    // that record's file, and a link whose record is gone is said to be so.
    void recordLinks() {
        // The quotes are written as &quot; because the field sits inside XML text. %1 is the
        // target's uid and %2 the shown text.
        const QByteArray field =
            "{\\field{\\*\\fldinst{HYPERLINK &quot;scrivora:record/%1&quot;}}"
            "{\\fldrslt{%2}}}";
        const QByteArray text = "{\\rtf1\\ansi see " +
                                QByteArray(field).replace("%1", "t1").replace("%2", "here") + " and " +
                                QByteArray(field).replace("%1", "gone").replace("%2", "there") + ".}";
        writeText("links.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents>"
                  "<section title=\"A\"><item title=\"from\">" +
                      text +
                      "</item></section>"
                      "<section title=\"B\"><item title=\"Цель заметки\" uid=\"t1\">target</item></section>"
                      "</helpcontents>");
        // Node 1 is "from". A live link is shown as "[→ path]" and a link to a missing uid as "[→
        // a deleted record]".
        const Result cat = run({"cat", path("links.xml"), "1"});
        QCOMPARE(cat.exitCode, 0);
        QCOMPARE(QString::fromUtf8(cat.out),
                 QStringLiteral("see here [→ B › Цель заметки] and there [→ a deleted record].\n"));

        // In HTML the link becomes a relative href into folder B, no "scrivora:" address remains,
        // and the dead link keeps only its text.
        QCOMPARE(run({"export", path("links.xml"), path("linked"), "--format", "html"}).exitCode, 0);
        const QByteArray html = scrivora::testing::fileBytes(path("linked/A/from.html"));
        QVERIFY2(
            html.contains(
                "<a "
                "href=\"../B/%D0%A6%D0%B5%D0%BB%D1%8C%20%D0%B7%D0%B0%D0%BC%D0%B5%D1%82%D0%BA%D0%B8.html\""),
            html.constData());
        QVERIFY(!html.contains("scrivora:"));
        QVERIFY(html.contains("there"));
        QVERIFY(QFile::exists(path("linked/B/Цель заметки.html")));
    }

    // convert on a file that is already compressed succeeds and reports that it is already
    // compressed.
    void convertIsIdempotent() {
        QFile::copy(path("plain.scv"), path("already.scv"));
        const Result result = run({"convert", path("already.scv")});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.contains("already compressed"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
