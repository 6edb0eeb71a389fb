// What the installed programs bring to a Linux desktop and shell: manual pages made from their help,
// the AppStream metainfo and desktop entry as the validators read them, and shell completion that
// offers what scrivora-cli itself accepts.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Drives the built programs and the shells as child processes through run, and compares what they
// print with what the tool says about itself. cliCommands and cliOptions read scrivora-cli's own
// help, so the completion tests follow new commands and options without edits to the expected
// lists. Each completion row gets a fresh CompletionFolder, turns the "$COMMANDS" and "$INDEXES"
// placeholders into concrete lists with expectedCompletions, and compares sorted candidates. A
// test that needs a missing external tool is skipped, or its check is left out. The paths below
// point into the source tree given by SCRIVORA_SOURCE_DIR, not at installed copies.
const QString Resources = QStringLiteral(SCRIVORA_SOURCE_DIR "/resources");
const QString BashCompletion = Resources + QStringLiteral("/completion/scrivora-cli.bash");
const QString FishCompletion = Resources + QStringLiteral("/completion/scrivora-cli.fish");
const QString ZshCompletion = Resources + QStringLiteral("/completion/_scrivora-cli");
const QString DesktopEntry = Resources + QStringLiteral("/desktop/scrivora.desktop");

// A default Result, with exit code -1 and empty outputs, is what run returns when the process does
// not finish in time, so any comparison of the exit code with 0 fails.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Closes standard input so a child that reads it sees end of file at once. It waits up to 60
// seconds. An empty folder leaves the child in the test's own working directory. The environment
// default is evaluated on each call, so a qputenv made before the call reaches the child.
Result run(const QString& program, const QStringList& arguments, const QString& folder = QString(),
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Result runCli(const QStringList& arguments, const QString& folder = QString()) {
    return run(QStringLiteral(SCRIVORA_CLI_PATH), arguments, folder);
}

// Blank lines are dropped, so a trailing newline or an empty reply adds nothing; "b\na\n\na\n"
// gives ["a", "b"]. This matches the sorted, deduplicated lists that the tests expect.
QStringList sortedLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    lines.removeDuplicates();
    return lines;
}

// The commands as `scrivora-cli --help` names them in its synopsis, "help" among them.
QStringList cliCommands() {
    // MultilineOption lets ^ match at each line start, so every synopsis line counts: "  or:
    // scrivora-cli tree FILE" captures "tree". A line such as "Usage: scrivora-cli --version"
    // captures nothing, because [a-z]+ needs a letter right after the space. Each call runs the
    // tool again.
    static const QRegularExpression synopsis(QStringLiteral("^(?:Usage|  or): +scrivora-cli ([a-z]+)"),
                                             QRegularExpression::MultilineOption);
    QStringList commands;
    for (const QRegularExpressionMatch& match : synopsis.globalMatch(runCli({QStringLiteral("--help")}).out))
        commands << match.captured(1);
    commands.sort();
    return commands;
}

// The options that `scrivora-cli help COMMAND` tells of, and --help, which every command takes. One
// named after another command ("as numbered by tree --tsv") is that command's.
QStringList cliOptions(const QString& command) {
    // The lookbehind rejects a dash that follows a word character or a hyphen, so the "-t" inside
    // "--tsv" and the "-r" in a hyphenated word are not taken. A long option must end in a letter.
    // The optional first group captures the word just before the option, e.g. "tree" in "tree
    // --tsv".
    static const QRegularExpression option(
        QStringLiteral("(?<![\\w-])(?:([a-z]+) )?(--[a-z][a-z-]*[a-z]|-[a-z])\\b"));
    const QStringList commands = cliCommands();
    // --help is seeded because every command takes it, even where the command's help does not list
    // it.
    QStringList options{QStringLiteral("--help")};
    for (const QRegularExpressionMatch& match :
         option.globalMatch(runCli({QStringLiteral("help"), command}).out))
        if (match.captured(1) == command || !commands.contains(match.captured(1)))
            options << match.captured(2);
    // Sorted and deduplicated, to match what bashCompletes and fishCompletes return.
    options.sort();
    options.removeDuplicates();
    return options;
}

// What bash offers for `line` (the cursor at its end), through the function that the completion file
// registers for scrivora-cli; the first word runs the built tool.
QStringList bashCompletes(const QString& line, const QString& folder) {
    // Arguments arrive as $1 (completion file), $2 (line) and $3 (built tool), with "bash" as $0.
    // The script finds the function name from `complete -p`, sets COMP_LINE and COMP_POINT at its
    // end, and splits the words on whitespace only. A trailing space adds an empty word, so
    // completion is for a new word. Word 0 becomes the built tool's path. The function then gets
    // the command name, the current word and the previous word, and COMPREPLY is printed one per
    // line. Exit 9 means sourcing failed.
    static const QString script = QStringLiteral(
        "source \"$1\" || exit 9\n"
        "function=$(complete -p scrivora-cli | sed -E 's/.*-F ([^ ]+) .*/\\1/')\n"
        "COMP_LINE=$2; COMP_POINT=${#COMP_LINE}\n"
        "read -ra COMP_WORDS <<< \"$COMP_LINE\"\n"
        "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
        "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
        "COMP_WORDS[0]=$3\n"
        "\"$function\" scrivora-cli \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
    const Result result = run(QStringLiteral("bash"),
                              {QStringLiteral("-c"), script, QStringLiteral("bash"), BashCompletion, line,
                               QStringLiteral(SCRIVORA_CLI_PATH)},
                              folder);
    // A failure becomes a one-item list holding stderr, so the failing comparison shows why
    // instead of an empty list; a timeout's exit code of -1 also lands here.
    if (result.exitCode != 0) return {QStringLiteral("(bash failed: %1)").arg(result.err)};
    return sortedLines(result.out);
}

// What fish offers for `line`: the candidates without their descriptions.
QStringList fishCompletes(const QString& line, const QString& folder) {
    // The line is passed as fish's $argv[1] rather than being spliced into the script, so its
    // spaces and characters are not reparsed; arg substitutes the literal text "$argv[1]", which
    // fish expands at run time.
    const QString script = QStringLiteral("source %1; or exit 9; complete -C %2")
                               .arg(FishCompletion, QStringLiteral("$argv[1]"));
    const Result result = run(QStringLiteral("fish"), {QStringLiteral("-c"), script, line}, folder);
    if (result.exitCode != 0) return {QStringLiteral("(fish failed: %1)").arg(result.err)};
    QStringList candidates;
    // complete -C prints each candidate, optionally followed by a tab and a description; section 0
    // keeps only the candidate.
    for (const QString& candidate : result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        candidates << candidate.section(QLatin1Char('\t'), 0, 0);
    candidates.sort();
    candidates.removeDuplicates();
    return candidates;
}

// Looks the name up on the PATH only.
bool haveTool(const QString& name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// A folder with a document (doc.scv from the English template) and things that are not documents.
class CompletionFolder {
public:
    // The result of `new` is not checked here; bashCompletion checks that the document has nodes.
    // B.SCV has an upper-case extension and notes.txt is not a document; the bash rows expect
    // B.SCV to be offered and notes.txt not. qFatal stops the whole run if a file cannot be
    // created.
    CompletionFolder() {
        runCli(
            {QStringLiteral("new"), dir_.filePath(QStringLiteral("doc.scv")), QStringLiteral("--english")});
        for (const char* name : {"B.SCV", "notes.txt"}) {
            QFile file(dir_.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", name);
        }
        QDir(dir_.path()).mkdir(QStringLiteral("sub"));
    }
    QString path() const { return dir_.path(); }
    // The node indexes, as `tree --tsv` numbers them.
    QStringList indexes() const {
        QStringList indexes;
        const QString tree = runCli({QStringLiteral("tree"), dir_.filePath(QStringLiteral("doc.scv")),
                                     QStringLiteral("--tsv")})
                                 .out;
        for (const QString& line : tree.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            indexes << line.section(QLatin1Char('\t'), 0, 0);
        indexes.sort();
        return indexes;
    }

private:
    // QTemporaryDir removes itself on destruction, so every test row starts from a fresh folder.
    QTemporaryDir dir_;
};

// What a completion should offer, sorted: "$COMMANDS" stands for the tool's commands and "$INDEXES"
// for the node indexes of the folder's document.
QStringList expectedCompletions(const QStringList& offered, const CompletionFolder& folder) {
    // For {"$COMMANDS", "--help", "--version"}, the result is every command from the synopsis plus
    // those two options, sorted together.
    QStringList expected;
    for (const QString& item : offered) {
        if (item == QLatin1String("$COMMANDS"))
            expected << cliCommands();
        else if (item == QLatin1String("$INDEXES"))
            expected << folder.indexes();
        else
            expected << item;
    }
    expected.sort();
    return expected;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot named with _data supplies the rows for the slot
// of the same name.
class TestDesktopIntegration : public QObject {
    Q_OBJECT

private slots:
    void manPages_data();
    void manPages();
    void windowAnswersHelpWithoutDisplay();
    void metainfo();
    void desktopEntry();
    void bashCompletion_data();
    void bashCompletion();
    void completionOffersEveryOption_data();
    void completionOffersEveryOption();
    void fishCompletion_data();
    void fishCompletion();
    void zshCompletion();
};

// Each row gives the page, the section headings that must stand on lines of their own, and the
// texts that must appear. The scrivora-cli row asks for "scrivora-cli " plus each command except
// help, so a new command fails here until the page names it.
void TestDesktopIntegration::manPages_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("scrivora") << "scrivora" << QStringList{"NAME",    "SYNOPSIS", "DESCRIPTION",
                                                           "OPTIONS", "FILES",    "SEE ALSO"}
                              << QStringList{"scrivora [--new] [FILE]", "--new",
                                             "$XDG_STATE_HOME/scrivora/backups/", "scrivora-cli(1)"};
    QStringList commands;
    for (const QString& command : cliCommands())
        if (command != QLatin1String("help")) commands << "scrivora-cli " + command;
    QTest::newRow("scrivora-cli") << "scrivora-cli"
                                  << QStringList{"NAME",        "SYNOPSIS",    "DESCRIPTION", "COMMANDS",
                                                 "EXIT STATUS", "ENVIRONMENT", "FILES",       "SEE ALSO"}
                                  << commands + QStringList{"SCRIVORA_INFLATE_LIMIT",
                                                            "SCRIVORA_PASSWORD_FILE", "scrivora(1)"};
}

void TestDesktopIntegration::manPages() {
    QFETCH(QString, page);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, mentions);
    // The page is looked for in the build's SCRIVORA_MAN_DIR; when it is missing, help2man was
    // absent and the test is skipped.
    const QString file = QStringLiteral(SCRIVORA_MAN_DIR "/") + page + QStringLiteral(".1");
    if (!QFile::exists(file)) QSKIP("no manual pages: help2man was not found when the build was configured");
    if (!haveTool(QStringLiteral("man"))) QSKIP("man (man-db) is not installed");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed width and locale make the layout and characters predictable. --warnings has man
    // report groff warnings on stderr, which must stay empty, and -l reads the file directly
    // instead of searching the manual path.
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const Result result = run(QStringLiteral("man"),
                              {QStringLiteral("--warnings"), QStringLiteral("-l"), file}, {}, environment);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    for (const QString& section : sections)
        QVERIFY2(result.out.contains(QLatin1Char('\n') + section + QLatin1Char('\n')), qPrintable(section));
    QString plain = result.out;
    // In a UTF-8 locale the hyphens and minus signs can be rendered as U+2010 or U+2212; mapping
    // both back to '-' lets "--new" match.
    plain.replace(QChar(0x2010), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-'));
    // A justified line spreads its words apart.
    plain = plain.simplified();
    // simplified also joins wrapped lines with single spaces, so a mention broken across two lines
    // still matches.
    for (const QString& mention : mentions) QVERIFY2(plain.contains(mention), qPrintable(mention));
    QVERIFY(plain.contains(QStringLiteral("Scrivora " SCRIVORA_VERSION)));
}

// The manual page of the window is made on build machines that have no display.
void TestDesktopIntegration::windowAnswersHelpWithoutDisplay() {
    // With the display variables and QT_QPA_PLATFORM removed, --help and --version must still
    // answer. The version output is compared exactly, trailing newline included; its exit code is
    // not checked.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const QString program = QStringLiteral(SCRIVORA_GUI_PATH);
    const Result help = run(program, {QStringLiteral("--help")}, {}, environment);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith(QStringLiteral("Usage: scrivora [--new] [FILE]\n")), qPrintable(help.out));
    QCOMPARE(help.err, QString());
    const Result version = run(program, {QStringLiteral("--version")}, {}, environment);
    QCOMPARE(version.out, QStringLiteral("scrivora " SCRIVORA_VERSION "\n"));
    const Result refused =
        run(program, {QStringLiteral("--new"), QStringLiteral("doc.scv")}, {}, environment);
    // --new together with a FILE must be refused with exit code 2 and a message on stderr.
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.startsWith(QStringLiteral("scrivora: --new and a FILE")), qPrintable(refused.err));
}

void TestDesktopIntegration::metainfo() {
    if (!haveTool(QStringLiteral("appstreamcli"))) QSKIP("appstreamcli (appstream) is not installed");
    const QString file = QStringLiteral(SCRIVORA_METAINFO);
    // --no-net keeps the validator from checking URLs over the network; on failure both outputs
    // are shown.
    const Result validation =
        run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), file});
    QVERIFY2(validation.exitCode == 0, qPrintable(validation.out + validation.err));

    QFile metainfo(file);
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&metainfo);
    QString launchable;
    QStringList releases;
    QStringList images;
    // Only start elements are looked at; readElementText reads through to the element's end tag.
    // The first release in the file must be this build's version, and value(0) gives an empty
    // string when there is none, which fails the comparison.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("launchable")) launchable = xml.readElementText();
        if (xml.name() == QLatin1String("release")) releases << xml.attributes().value("version").toString();
        if (xml.name() == QLatin1String("image")) images << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The launchable must name the desktop entry's file, scrivora.desktop.
    QCOMPARE(launchable, QFileInfo(DesktopEntry).fileName());
    QCOMPARE(releases.value(0), QStringLiteral(SCRIVORA_VERSION));
    // The screenshot is served from the sources at this version's tag: it must be among them.
    QCOMPARE(images.size(), 1);
    // The image URL must contain "/v" VERSION "/", and the text after it must be a path within the
    // sources. With version 1.2.0, ".../v1.2.0/resources/shot.png" must exist as
    // SOURCE_DIR/resources/shot.png.
    const QString tagged = QStringLiteral("/v" SCRIVORA_VERSION "/");
    QVERIFY2(images.first().contains(tagged), qPrintable(images.first()));
    QVERIFY2(QFile::exists(QStringLiteral(SCRIVORA_SOURCE_DIR "/") + images.first().section(tagged, 1)),
             qPrintable(images.first()));
}

// The "New document" action starts the window with an option that it really has.
void TestDesktopIntegration::desktopEntry() {
    if (!haveTool(QStringLiteral("desktop-file-validate")))
        QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
    const Result validation = run(QStringLiteral("desktop-file-validate"), {DesktopEntry});
    // The validator must print nothing at all, not even hints.
    QCOMPARE(validation.out + validation.err, QString());
    QCOMPARE(validation.exitCode, 0);
    QFile entry(DesktopEntry);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    const qsizetype action = text.indexOf(QStringLiteral("[Desktop Action new-document]\n"));
    // A result above 0 means the action group exists and is not at the start of the file; it also
    // fails on -1.
    QVERIFY(action > 0);
    QVERIFY(text.contains(QStringLiteral("\nActions=new-document;\n")));
    // Name and Exec are searched from the action's header onward, so a line in the main group
    // before it does not count.
    QVERIFY(text.indexOf(QStringLiteral("\nName=New document\n"), action) > action);
    const qsizetype exec = text.indexOf(QStringLiteral("\nExec=scrivora --new\n"), action);
    QVERIFY(exec > action);
    // The option that the action passes must appear in the window's help.
    QVERIFY(run(QStringLiteral(SCRIVORA_GUI_PATH), {QStringLiteral("--help")}).out.contains(" --new "));
}

void TestDesktopIntegration::bashCompletion_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered");  // "$COMMANDS", "$INDEXES": as the tool tells them
    // Expected FILE candidates: both documents and the folder, never notes.txt.
    const QStringList documents{"B.SCV", "doc.scv", "sub"};
    QTest::newRow("commands") << "scrivora-cli " << QStringList{"$COMMANDS", "--help", "--version"};
    QTest::newRow("commands by their start") << "scrivora-cli t" << QStringList{"textconv", "tree"};
    QTest::newRow("help on a command") << "scrivora-cli help " << QStringList{"$COMMANDS"};
    QTest::newRow("FILE: documents and folders") << "scrivora-cli tree " << documents;
    QTest::newRow("FILE after an option") << "scrivora-cli tree --tsv " << documents;
    QTest::newRow("node indexes after the FILE of cat")
        << "scrivora-cli cat doc.scv " << QStringList{"$INDEXES"};
    // cat takes one INDEX, so nothing follows it; a file that is not a document yields no indexes.
    QTest::newRow("nothing after the INDEX") << "scrivora-cli cat doc.scv 0 " << QStringList();
    QTest::newRow("no indexes of a file that is not a document")
        << "scrivora-cli cat notes.txt " << QStringList();
    QTest::newRow("both documents of diff") << "scrivora-cli diff doc.scv " << documents;
    QTest::newRow("export formats") << "scrivora-cli export doc.scv --format "
                                    << QStringList{"html", "rtf", "txt"};
    // After the document of export, only the folder is offered.
    QTest::newRow("export folder") << "scrivora-cli export doc.scv " << QStringList{"sub"};
}

void TestDesktopIntegration::bashCompletion() {
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    if (!haveTool(QStringLiteral("bash"))) QSKIP("bash is not installed");
    const CompletionFolder folder;
    const QStringList expected = expectedCompletions(offered, folder);
    // Without nodes, the "$INDEXES" rows would expect an empty list and pass even if `new` had
    // failed.
    QVERIFY(folder.indexes().size() > 3);
    QCOMPARE(bashCompletes(line, folder.path()), expected);
}

// The options that each command's help tells of, no more and no fewer, in bash and fish alike.
void TestDesktopIntegration::completionOffersEveryOption_data() {
    // One row per command except help.
    QTest::addColumn<QString>("command");
    for (const QString& command : cliCommands())
        if (command != QLatin1String("help")) QTest::newRow(qPrintable(command)) << command;
}

void TestDesktopIntegration::completionOffersEveryOption() {
    QFETCH(QString, command);
    const QStringList options = cliOptions(command);
    // The trailing "-" asks for options only, so no files are needed and the system temporary
    // folder serves.
    const QString line = "scrivora-cli " + command + " -";
    if (haveTool(QStringLiteral("bash"))) QCOMPARE(bashCompletes(line, QDir::tempPath()), options);
    if (haveTool(QStringLiteral("fish"))) QCOMPARE(fishCompletes(line, QDir::tempPath()), options);
    // The zsh file is checked as text only: the command appears after a quote and before a colon,
    // and each option is directly followed by "[".
    if (haveTool(QStringLiteral("zsh"))) {
        QFile zsh(ZshCompletion);
        QVERIFY(zsh.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(zsh.readAll());
        QVERIFY2(text.contains("'" + command + ":"), qPrintable(command));
        for (const QString& option : options) QVERIFY2(text.contains(option + "["), qPrintable(option));
    }
}

void TestDesktopIntegration::fishCompletion_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("offered");
    // fish offers no options for the first word here, and it marks the folder with a trailing
    // slash, "sub/".
    QTest::newRow("commands") << "scrivora-cli " << QStringList{"$COMMANDS"};
    QTest::newRow("FILE: documents and folders")
        << "scrivora-cli check " << QStringList{"B.SCV", "doc.scv", "sub/"};
    QTest::newRow("node indexes after the FILE of cat")
        << "scrivora-cli cat doc.scv " << QStringList{"$INDEXES"};
}

void TestDesktopIntegration::fishCompletion() {
    QFETCH(QString, line);
    QFETCH(QStringList, offered);
    if (!haveTool(QStringLiteral("fish"))) QSKIP("fish is not installed");
    const CompletionFolder folder;
    const QStringList expected = expectedCompletions(offered, folder);
    // fish runs the tool from the PATH, as a user's shell would.
    qputenv("PATH",
            QFileInfo(QStringLiteral(SCRIVORA_CLI_PATH)).absolutePath().toUtf8() + ':' + qgetenv("PATH"));
    QCOMPARE(fishCompletes(line, folder.path()), expected);
}

void TestDesktopIntegration::zshCompletion() {
    if (!haveTool(QStringLiteral("zsh"))) QSKIP("zsh is not installed");
    // -n parses the file without running it, so only its syntax is checked.
    const Result syntax = run(QStringLiteral("zsh"), {QStringLiteral("-n"), ZshCompletion});
    QCOMPARE(syntax.err, QString());
    QCOMPARE(syntax.exitCode, 0);
}

// A QCoreApplication is enough, because the tests only start processes and read files.
QTEST_GUILESS_MAIN(TestDesktopIntegration)
#include "tst_desktopintegration.moc"
