// Documents under git: scrivora-cli as git's textconv and merge driver, in a real repository with two
// clones, and its diff, textconv and merge commands as scripts use them.
#include "app/document_files_fixture.h"
#include "crypto/Cipher.h"
#include "document/DocumentFile.h"
#include "document/XmlDocument.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace scrivora;

namespace {

// Outcome of one finished process: its exit code and everything it wrote to standard output and
// standard error, kept as bytes.
struct Result {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// RTF prefix that every generated record's text begins with; recordsIn strips it, so a record
// reads as its words plus the closing "\par}".
const QByteArray kRtfHeader = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}\\f0 ";

// For example, record("one", "first") gives an item titled "one" whose text is kRtfHeader +
// "first\par}", which recordsIn reports as "one=first\par}|".
QByteArray record(const char* title, const QByteArray& words) {
    return "<item title=\"" + QByteArray(title) + "\">" + kRtfHeader + words + "\\par}</item>";
}

// Three records in one section, as a reader would write them.
QByteArray notes(const QByteArray& one, const QByteArray& two, const QByteArray& three) {
    // The section is titled "Notes", so the tool's messages and textconv headers name these
    // records "Notes › one", "Notes › two" and "Notes › three".
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section title=\"Notes\">" +
           record("one", one) + record("two", two) + record("three", three) + "</section></helpcontents>";
}

// The title and stored text of every titled element, in document order: what a reader finds.
QStringList recordsIn(const QString& fileName) {
    XmlDocument document;
    loadDocumentContent(document, readDocumentFile(fileName).content, nullptr);
    QStringList found;
    // Only item elements are listed, at any depth; each becomes "title=text|tag1". When tag1 is
    // absent the entry ends in a bare "|", and a conflict copy ends in "|conflict".
    for (const pugi::xpath_node& item : document.dom().select_nodes("//item"))
        found << QString::fromUtf8(item.node().attribute("title").value()) + u'=' +
                     QString::fromUtf8(item.node().child_value()).remove(QString::fromLatin1(kRtfHeader)) +
                     u'|' + QString::fromUtf8(item.node().attribute("tag1").value());
    return found;
}

// `pattern` with at most one "*" standing for any text.
bool matches(const QString& text, const QString& pattern) {
    // Without a star the comparison is exact.
    const qsizetype star = pattern.indexOf(u'*');
    if (star < 0) return text == pattern;
    // The length check stops the prefix and suffix from sharing characters: "ab*ba" does not match
    // "aba", which starts with "ab" and ends with "ba" but is one character short.
    return text.size() >= pattern.size() - 1 && text.startsWith(pattern.left(star)) &&
           text.endsWith(pattern.mid(star + 1));
}

}  // namespace

// Slots run in the order declared and share the clones that initTestCase makes.
// gitDiffShowsChangedWords expects the record text that twoClonesPull committed, and
// bothBranchesAddTheDocument clones origin.git after those pushes.
class TestGitMerge : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Every process gets this environment unless run is handed a non-empty one of its own;
    // initTestCase points HOME and git's identity at test values before any git runs.
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();

    // Absolute path inside the temporary folder; a clone's name such as "one" becomes its working
    // directory.
    QString path(const QString& name) const { return dir_.filePath(name); }

    // An empty workingDirectory leaves the child in this process's current directory.
    Result run(const QString& program, const QStringList& arguments, const QString& workingDirectory = {},
               const QProcessEnvironment& environment = {}) const {
        QProcess process;
        // An empty environment cannot be a deliberate choice here, so it means "use environment_";
        // git and cli pass edited copies of it.
        process.setProcessEnvironment(environment.isEmpty() ? environment_ : environment);
        if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
        process.start(program, arguments);
        // Standard input is closed at once, so a child that reads it gets end of input instead of
        // waiting forever.
        process.closeWriteChannel();
        // Waits at most two minutes.
        process.waitForFinished(120000);
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // git, and the merge driver it starts, with state and options folders of their own.
    Result git(const QString& clone, const QStringList& arguments) const {
        QProcessEnvironment environment = environment_;
        // The merge driver that git starts inherits these variables, so any state it keeps lands
        // under git-state, where verifyNoBackupKept looks.
        environment.insert("XDG_STATE_HOME", path("git-state"));
        environment.insert("XDG_CONFIG_HOME", path("git-config"));
        return run(QStringLiteral("git"), arguments, path(clone), environment);
    }

    // git keeps the version it gives the driver as OURS: a backup of it would stay for good.
    void verifyNoBackupKept() const {
        // A backups folder that was never created lists nothing, which also passes.
        const QStringList kept =
            QDir(path("git-state/scrivora/backups")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY2(kept.isEmpty(), qPrintable(kept.join(", ")));
    }

    // Reports the failing git command together with git's standard error.
    void gitOk(const QString& clone, const QStringList& arguments) const {
        const Result result = git(clone, arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(arguments.join(' ') + ": " + result.err));
    }

    Result cli(const QStringList& arguments, const QString& passwordFile = {}) const {
        QProcessEnvironment environment = environment_;
        // With no password file the variable is not added, so only what environment_ already holds
        // reaches the tool.
        if (!passwordFile.isEmpty()) environment.insert("SCRIVORA_PASSWORD_FILE", passwordFile);
        return run(SCRIVORA_CLI_PATH, arguments, {}, environment);
    }

    // The document is already tracked, so "commit -a" stages the rewritten file without a separate
    // add.
    void commitNotes(const QString& clone, const QByteArray& xml, const QString& message) {
        testing::writeDocument(path(clone + "/notes.scv"), xml);
        gitOk(clone, {"commit", "-q", "-am", message});
    }

    // The lines of .gitattributes and git config that the README gives.
    void configureClone(const QString& clone) {
        // git config is not copied by a clone, so every clone needs these settings, while
        // .gitattributes arrives with the commit.
        gitOk(clone, {"config", "diff.scrivora.textconv", QStringLiteral(SCRIVORA_CLI_PATH) + " textconv"});
        // git passes the base as %O, its own version as %A and the other branch's as %B; the
        // driver leaves the result in %A and signals a conflict with a non-zero exit.
        gitOk(clone,
              {"config", "merge.scrivora.driver", QStringLiteral(SCRIVORA_CLI_PATH) + " merge %O %A %B"});
        // Makes pull merge instead of rebasing, so the merge driver is what combines the two
        // versions.
        gitOk(clone, {"config", "pull.rebase", "false"});
    }

private slots:
    // Builds a seed repository with .gitattributes that sends every .scv file through the scrivora
    // diff and merge settings, commits one notes document, publishes it as a bare origin and
    // clones it twice.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Only this test's own git configuration counts.
        environment_.insert("HOME", dir_.path());
        environment_.insert("GIT_CONFIG_NOSYSTEM", "1");
        // No user configuration is read, so commits take their author and committer from these
        // variables.
        for (const char* name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
            environment_.insert(name, "Tester");
        for (const char* name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
            environment_.insert(name, "t@example.org");
        QVERIFY(QDir(dir_.path()).mkdir("seed"));
        // Naming the branch keeps it independent of any init.defaultBranch setting.
        gitOk("seed", {"init", "-q", "-b", "main"});
        testing::writeFileBytes(path("seed/.gitattributes"), "*.scv diff=scrivora merge=scrivora\n");
        testing::writeDocument(path("seed/notes.scv"), notes("quick brown fox", "second", "third"));
        gitOk("seed", {"add", "."});
        gitOk("seed", {"commit", "-q", "-m", "notes"});
        // The origin is bare so that the clones can push to its checked-out branch.
        QCOMPARE(run("git", {"clone", "-q", "--bare", "seed", "origin.git"}, dir_.path()).exitCode, 0);
        for (const char* clone : {"one", "two"}) {
            QCOMPARE(run("git", {"clone", "-q", "origin.git", clone}, dir_.path()).exitCode, 0);
            configureClone(clone);
        }
    }

    // Edits of different records merge cleanly; edits of the same record keep both versions.
    void twoClonesPull() {
        // First round: each clone edits a different record, so the pull's three-way merge has
        // nothing to clash on.
        commitNotes("one", notes("quick brown fox", "second from one", "third"), "one edits two");
        gitOk("one", {"push", "-q"});
        commitNotes("two", notes("quick brown fox", "second", "third from two"), "two edits three");
        const Result clean = git("two", {"pull", "-q", "--no-edit"});
        QVERIFY2(clean.exitCode == 0, clean.err.constData());
        QCOMPARE(recordsIn(path("two/notes.scv")),
                 QStringList({"one=quick brown fox\\par}|", "two=second from one\\par}|",
                              "three=third from two\\par}|"}));
        gitOk("two", {"push", "-q"});

        // Second round: both clones now start from the merged text and edit record one
        // differently.
        gitOk("one", {"pull", "-q"});
        commitNotes("one", notes("quick brown fox by one", "second from one", "third from two"),
                    "one edits one");
        gitOk("one", {"push", "-q"});
        commitNotes("two", notes("quick brown fox by two", "second from one", "third from two"),
                    "two edits one");
        // Without -q git prints its CONFLICT line on standard output, and the driver names the
        // record on standard error.
        const Result conflict = git("two", {"pull", "--no-edit"});
        QVERIFY(conflict.exitCode != 0);
        QVERIFY2(conflict.out.contains("CONFLICT") && conflict.err.contains("conflict: Notes › one"),
                 (conflict.out + conflict.err).constData());
        // Four records: ours stays in place, the other branch's version follows it under a title
        // carrying a dd.MM.yyyy hh:mm:ss timestamp and tagged conflict, then the untouched
        // records.
        const QStringList records = recordsIn(path("two/notes.scv"));
        QCOMPARE(records.size(), 4);
        QCOMPARE(records[0], QStringLiteral("one=quick brown fox by two\\par}|"));
        const QRegularExpression theirs(
            R"(^one \(conflict: \d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\)=quick brown fox by one\\par\}\|conflict$)");
        QVERIFY2(theirs.match(records[1]).hasMatch(), qPrintable(records[1]));
        QCOMPARE(records.mid(2), QStringList({"two=second from one\\par}|", "three=third from two\\par}|"}));
        verifyNoBackupKept();
    }

    // git diff, through textconv, shows the words that changed in a reader's text, not RTF or bytes.
    void gitDiffShowsChangedWords() {
        // Puts the worktree back to HEAD, whose record one reads "quick brown fox by one" after
        // twoClonesPull, before it is edited.
        gitOk("one", {"reset", "-q", "--hard"});
        testing::writeDocument(path("one/notes.scv"),
                               notes("quick red fox", "second from one", "third from two"));
        const Result diff = git("one", {"diff"});
        QCOMPARE(diff.exitCode, 0);
        // textconv gives each record's text a line of its own under a "# Notes › one" header, so
        // git's line diff shows only the changed words and no RTF control words.
        QVERIFY2(diff.out.contains("\n-quick brown fox by one\n+quick red fox\n") &&
                     !diff.out.contains("\\par") && diff.out.contains("# Notes › one"),
                 diff.out.constData());
        const Result words = git("one", {"diff", "--word-diff"});
        // Word diff runs on the textconv output too, so just the changed word is marked.
        QVERIFY2(words.out.contains("quick [-brown-]{+red+} fox"), words.out.constData());
    }

    // Each node becomes a block: a "# path" header, a tags line joining tag1 and tag2 with ", ", a
    // date line when present, a blank line, then the plain text. RTF formatting such as \b is
    // dropped, a CRLF in non-RTF text becomes a newline, and the document's update_date is not
    // printed.
    void textconvPrintsBlocks() {
        const QByteArray xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents update_date=\"01.01.2024 10:00:00\">"
            "<section title=\"Notes\" tag1=\"home\"><item title=\"one\" date=\"01.07.2015 10:00:00\" "
            "tag1=\"a\" "
            "tag2=\"b\">" +
            kRtfHeader +
            "quick \\b brown\\b0  fox\\par}</item><item title=\"two\">second\r\nline</item>"
            "</section></helpcontents>";
        const Result result = cli({"textconv", testing::writeDocument(path("blocks.scv"), xml)});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QString::fromUtf8(result.out),
                 QStringLiteral("# Notes\ntags: home\n\n"
                                "# Notes › one\ntags: a, b\ndate: 01.07.2015 10:00:00\n\nquick brown fox\n\n"
                                "# Notes › two\n\nsecond\nline\n\n"));
    }

    // "after" renames one to uno with the same text, adds a line to two, drops three and adds
    // four; the expected reports list deletions, renames, changes and additions in that order.
    void diffReportsNodes_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("tsv");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected");
        const QByteArray changed =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section title=\"Notes\">" +
            record("uno", "first") + record("two", "second\\par changed") + record("four", "fourth") +
            "</section></helpcontents>";
        testing::writeDocument(path("before.scv"), notes("first", "second", "third"));
        testing::writeDocument(path("after.scv"), changed);
        // Identical documents exit 0 with no output; any difference exits 1.
        QTest::newRow("same") << "before.scv" << false << 0 << "";
        QTest::newRow("for a reader")
            << "after.scv" << false << 1
            << "deleted: Notes › three\nrenamed: Notes › one -> Notes › uno\nchanged (text): Notes › two\n"
               "    + changed\nadded: Notes › four\n";
        // Tab-separated rows hold the kind, the old path and the new path, with an empty field for
        // the side that lacks the node.
        QTest::newRow("for scripts") << "after.scv" << true << 1
                                     << "deleted\tNotes › three\t\nrenamed\tNotes › one\tNotes › uno\n"
                                        "text\tNotes › two\tNotes › two\nadded\t\tNotes › four\n";
    }
    void diffReportsNodes() {
        QFETCH(QString, after);
        QFETCH(bool, tsv);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        QStringList arguments{"diff", path("before.scv"), path(after)};
        if (tsv) arguments << "--tsv";
        const Result result = cli(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(QString::fromUtf8(result.out), expected);
    }

    // Encrypted documents and records open with the passwords of SCRIVORA_PASSWORD_FILE, one a line.
    void encryptedVersions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("passwords");  // the file's content; none: the variable is unset
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected");  // on standard output, or on standard error for exit 2
        // This record is locked with its own password, "rec", inside a document locked with "pw".
        const QByteArray lockedRecord = EncryptWithPassword(u"rec", kRtfHeader + "hidden words\\par}");
        const QString secret =
            testing::writeDocument(path("secret.scv"),
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section "
                                   "title=\"S\"><item title=\"locked\" "
                                   "crypt=\"true\">" +
                                       lockedRecord + "</item></section></helpcontents>",
                                   "pw");
        // textconv exits 0 with a placeholder even when nothing opens the document, so git can
        // still show a diff.
        QTest::newRow("textconv without password")
            << QStringList{"textconv", secret} << QByteArray() << 0 << "(encrypted document)\n";
        // Each line of the file is tried as a password: "nope" fails and "pw" opens the document,
        // but the record keeps its own lock.
        QTest::newRow("textconv with the document's password")
            << QStringList{"textconv", secret} << QByteArray("nope\npw\n") << 0
            << "# S\n\n# S › locked\n\n(encrypted)\n\n";
        // A CRLF ending and an empty line are tolerated, and "rec" opens the record.
        QTest::newRow("textconv with both passwords")
            << QStringList{"textconv", secret} << QByteArray("pw\r\n\nrec\n") << 0
            << "# S\n\n# S › locked\n\nhidden words\n\n";
        // diff, unlike textconv, refuses an encrypted document with exit 2 and lists every way to
        // give a password.
        QTest::newRow("diff without password")
            << QStringList{"diff", secret, secret} << QByteArray() << 2
            << "scrivora-cli diff: " + secret +
                   " is encrypted; give its password with --password-file F, --password-stdin or "
                   "--ask-password, "
                   "or put it in a file and name that file in SCRIVORA_PASSWORD_FILE\n";
        QTest::newRow("diff with a wrong password")
            << QStringList{"diff", secret, secret} << QByteArray("nope\n") << 2
            << "scrivora-cli diff: " + secret + " is encrypted, and no password given opens it\n";
        QTest::newRow("diff with the password")
            << QStringList{"diff", secret, secret} << QByteArray("pw\n") << 0 << "";
        // As every other command that reads a document takes it.
        const QString passwordFile = testing::writeFileBytes(path("document-password"), "pw\n");
        QTest::newRow("diff --password-file")
            << QStringList{"diff", secret, secret, "--password-file", passwordFile} << QByteArray() << 0
            << "";
        QTest::newRow("textconv --password-file")
            << QStringList{"textconv", secret, "--password-file", passwordFile} << QByteArray() << 0
            << "# S\n\n# S › locked\n\n(encrypted)\n\n";
    }
    void encryptedVersions() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, passwords);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        // A null QByteArray means the row sets no password file; an empty but non-null one would
        // still create the file.
        const QString passwordFile =
            passwords.isNull() ? QString() : testing::writeFileBytes(path("passwords"), passwords);
        const Result result = cli(arguments, passwordFile);
        QCOMPARE(result.exitCode, exitCode);
        // Exit 2 means refusal, so the expected text is compared with standard error; otherwise it
        // is compared with standard output.
        QCOMPARE(QString::fromUtf8(exitCode == 2 ? result.err : result.out), expected);
    }

    // merge [BASE] OURS THEIRS [-o OUT]: the target's records afterwards, and what the tool says.
    void mergeCommand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("message");  // a regular expression for standard error
        // Ours changes record one, theirs changes record three, and clash changes record one
        // differently from ours.
        testing::writeDocument(path("m-base.scv"), notes("first", "second", "third"));
        testing::writeDocument(path("m-ours.scv"), notes("first by us", "second", "third"));
        testing::writeDocument(path("m-theirs.scv"), notes("first", "second", "third by them"));
        testing::writeDocument(path("m-clash.scv"), notes("first by them", "second", "third"));
        // With -o the result goes to another file, and theirs' change to record three counts as 1
        // changed.
        QTest::newRow("clean, into another file")
            << QStringList{"merge", "m-base.scv", "m-ours.scv", "m-theirs.scv", "-o", "m-out.scv"} << 0
            << "m-out.scv"
            << QStringList{"one=first by us\\par}|", "two=second\\par}|", "three=third by them\\par}|"}
            << "merged into .*m-out.scv: 0 added, 1 changed, 0 deleted, 0 conflicts\n";
        // Without -o the result overwrites OURS, and a conflict makes the exit code 1.
        QTest::newRow("conflict, into ours")
            << QStringList{"merge", "m-base.scv", "m-ours.scv", "m-clash.scv"} << 1 << "m-ours.scv"
            << QStringList{"one=first by us\\par}|", "one (conflict: *)=first by them\\par}|conflict",
                           "two=second\\par}|", "three=third\\par}|"}
            << "merged into .*m-ours.scv: 0 added, 0 changed, 0 deleted, 1 conflict\n"
               "conflict: Notes › one; the other version stands right after it, tagged conflict\n";
        // With two files there is no base, so every record that differs becomes a conflict; the
        // first file is the target.
        QTest::newRow("two-way")
            << QStringList{"merge", "m-theirs.scv", "m-base.scv"} << 1 << "m-theirs.scv"
            << QStringList{"one=first\\par}|", "two=second\\par}|", "three=third by them\\par}|",
                           "three (conflict: *)=third\\par}|conflict"}
            << "merged into .*m-theirs.scv: 0 added, 0 changed, 0 deleted, 1 conflict\n"
               "conflict: Notes › three; the other version stands right after it, tagged conflict\n";
        // git's base when both branches added the document.
        testing::writeFileBytes(path("m-empty.scv"), "");
        testing::writeDocument(path("m-added.scv"), notes("first", "second", "third"));
        testing::writeDocument(path("m-added-theirs.scv"), notes("first", "second", "third by them"));
        // An empty base file is read as "no base" and the merge falls back to two-way, while a
        // base that cannot be read at all fails with exit 2.
        QTest::newRow("empty base: two-way")
            << QStringList{"merge", "m-empty.scv", "m-added.scv", "m-added-theirs.scv"} << 1 << "m-added.scv"
            << QStringList{"one=first\\par}|", "two=second\\par}|", "three=third\\par}|",
                           "three (conflict: *)=third by them\\par}|conflict"}
            << ".*m-empty.scv is empty: no base, so the versions are merged two-way\n"
               "merged into .*m-added.scv: 0 added, 0 changed, 0 deleted, 1 conflict\n"
               "conflict: Notes › three; the other version stands right after it, tagged conflict\n";
        // A mistyped base is not git's empty one: OURS stays as it was.
        testing::writeDocument(path("m-kept.scv"), notes("first by us", "second", "third"));
        QTest::newRow("missing base")
            << QStringList{"merge", "m-typo.scv", "m-kept.scv", "m-theirs.scv"} << 2 << "m-kept.scv"
            << QStringList{"one=first by us\\par}|", "two=second\\par}|", "three=third\\par}|"}
            << "scrivora-cli merge: cannot read .*m-typo.scv: .*\n";
        // Each side deleted another section: a document without one does not open.
        const auto sections = [](const QByteArray& inside) {
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents>" + inside + "</helpcontents>";
        };
        const QByteArray a = "<section title=\"A\">" + record("a", "in A") + "</section>";
        const QByteArray b = "<section title=\"B\">" + record("b", "in B") + "</section>";
        testing::writeDocument(path("s-base.scv"), sections(a + b));
        testing::writeDocument(path("s-ours.scv"), sections(b));
        testing::writeDocument(path("s-theirs.scv"), sections(a));
        // Keeping the section makes the result a document that opens; its one item keeps an empty
        // tag1 because recordsIn reads tags of items only.
        QTest::newRow("each side deleted another section")
            << QStringList{"merge", "s-base.scv", "s-ours.scv", "s-theirs.scv"} << 1 << "s-ours.scv"
            << QStringList{"b=in B\\par}|"}
            << "merged into .*s-ours.scv: 0 added, 0 changed, 0 deleted, 1 conflict\n"
               "conflict: B; the other version deleted it, but a document needs a section: it stays, tagged "
               "conflict\n";
        // Each record's text equals its title, so only the order of records tells the versions
        // apart.
        const auto ordered = [](const QByteArray& first, const QByteArray& second, const QByteArray& third) {
            const auto one = [](const QByteArray& title) { return record(title.constData(), title); };
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section title=\"Notes\">" +
                   one(first) + one(second) + one(third) + "</section></helpcontents>";
        };
        testing::writeDocument(path("o-base.scv"), ordered("one", "two", "three"));
        testing::writeDocument(path("o-ours.scv"), ordered("two", "one", "three"));
        testing::writeDocument(path("o-theirs.scv"), ordered("one", "three", "two"));
        // Clashing orders are not counted as conflicts, yet the exit code is still 1 and ours'
        // order is kept.
        QTest::newRow("both sides reordered differently")
            << QStringList{"merge", "o-base.scv", "o-ours.scv", "o-theirs.scv"} << 1 << "o-ours.scv"
            << QStringList{"two=two\\par}|", "one=one\\par}|", "three=three\\par}|"}
            << "merged into .*o-ours.scv: 0 added, 0 changed, 0 deleted, 0 conflicts\n"
               "order: Notes; both versions put what it holds in another order: this one's is kept\n";
        // An unreadable THEIRS gives exit 2 and leaves OURS byte-for-byte as it was.
        QTest::newRow("unreadable version")
            << QStringList{"merge", "m-base.scv", "m-base.scv", "missing.scv"} << 2 << "m-base.scv"
            << QStringList{"one=first\\par}|", "two=second\\par}|", "three=third\\par}|"}
            << "scrivora-cli merge: cannot read .*missing.scv: .*\n";
        // Too few arguments exit 1 with a usage line and touch no file.
        QTest::newRow("usage") << QStringList{"merge", "m-base.scv"} << 1 << "m-base.scv"
                               << QStringList{"one=first\\par}|", "two=second\\par}|", "three=third\\par}|"}
                               << "scrivora-cli merge: usage: .*\n";
    }
    void mergeCommand() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, target);
        QFETCH(QStringList, records);
        QFETCH(QString, message);
        // Starts at 1 so the command word stays as is; every .scv argument, including the one
        // after -o, becomes an absolute path.
        for (qsizetype i = 1; i < arguments.size(); ++i)
            if (arguments[i].endsWith(".scv")) arguments[i] = path(arguments[i]);
        const Result result = cli(arguments);
        QCOMPARE(result.exitCode, exitCode);
        // The whole of standard error must match; ".*" does not cross a newline here, so it stands
        // only for text within a line.
        QVERIFY2(
            QRegularExpression(QRegularExpression::anchoredPattern(message)).match(result.err).hasMatch(),
            result.err.constData());
        const QStringList found = recordsIn(path(target));
        QCOMPARE(found.size(), records.size());
        // A "*" in an expected record stands for the conflict timestamp.
        for (qsizetype i = 0; i < records.size(); ++i)
            QVERIFY2(matches(found[i], records[i]), qPrintable(found[i]));
    }

    // git gives an empty base when both branches added the document: it merges two-way.
    void bothBranchesAddTheDocument() {
        // These clones start from origin.git as the earlier pushes left it, which has no
        // added.scv.
        for (const char* clone : {"three", "four"}) {
            QCOMPARE(run("git", {"clone", "-q", "origin.git", clone}, dir_.path()).exitCode, 0);
            configureClone(clone);
        }
        const QByteArray start =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section title=\"Added\">";
        testing::writeDocument(path("three/added.scv"),
                               start + record("from three", "3") + "</section></helpcontents>");
        gitOk("three", {"add", "added.scv"});
        gitOk("three", {"commit", "-q", "-m", "three adds a document"});
        gitOk("three", {"push", "-q"});
        testing::writeDocument(path("four/added.scv"),
                               start + record("from four", "4") + "</section></helpcontents>");
        gitOk("four", {"add", "added.scv"});
        gitOk("four", {"commit", "-q", "-m", "four adds a document"});
        // Both clones added the file with records of different titles; the pull succeeds, and the
        // result holds three's record and then four's.
        const Result pull = git("four", {"pull", "-q", "--no-edit"});
        QVERIFY2(pull.exitCode == 0, (pull.out + pull.err).constData());
        QCOMPARE(recordsIn(path("four/added.scv")),
                 QStringList({"from three=3\\par}|", "from four=4\\par}|"}));
        verifyNoBackupKept();
    }

    // A version merged with itself comes back byte for byte.
    void mergeOfUnchangedVersionsIsTheSameFile() {
        const QString file = path("same.scv");
        // "new" writes a fresh document, giving a file the tool wrote itself as the input.
        QCOMPARE(cli({"new", file}).exitCode, 0);
        QCOMPARE(cli({"merge", file, file, file, "-o", path("same-out.scv")}).exitCode, 0);
        // Merging three identical versions must change nothing, down to the bytes.
        QCOMPARE(testing::fileBytes(path("same-out.scv")), testing::fileBytes(file));
    }
};

// QTEST_MAIN supplies main(), and the .moc include compiles the Q_OBJECT class that is defined in
// this file.
QTEST_MAIN(TestGitMerge)
#include "tst_gitmerge.moc"
