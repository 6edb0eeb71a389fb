/*
 * Tests SessionState, which keeps recent documents with their places and the window layout in a
 * file, and also the StartOptions file and the StartArguments parser. SessionState takes a file
 * path: remember adds entries at the front, save writes them and a second object reads them back
 * with load. Each test works in its own QTemporaryDir, and the documents it names are real files
 * made with touch.
 */
#include "app/document_files_fixture.h"
#include "settings/StartArguments.h"
#include "settings/StartOptions.h"
#include "window/SessionState.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// Writes a one-byte file and returns its path, so that entries name files that exist and have a
// canonical path.
QString touch(const QTemporaryDir& folder, const QString& name) {
    return writeFileBytes(folder.filePath(name), "x");
}

}  // namespace

class SessionStateTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip();
    void recentDocumentsMostRecentFirst();
    void oneEntryPerFileHoweverNamed();
    void entriesThatMakeNoSenseAreLeftOut_data();
    void entriesThatMakeNoSenseAreLeftOut();
    void withoutFileNothingIsKept();
    void stateFolderIsPrivate();
    void startOptions_data();
    void startOptions();
    void startArguments_data();
    void startArguments();
};

void SessionStateTest::roundTrip() {
    QTemporaryDir folder;
    const QString fileName = folder.filePath("state/scrivora/state.ini");
    SessionState state(fileName);
    // The entry is path, encrypted flag and place; the place here has a shown node, three expanded
    // paths and caret 42, while the second entry has an empty place with caret -1.
    state.remember({touch(folder, "plain.scv"), false, {{0, 1, 3}, {{0}, {0, 1}, {0, 1, 3, 5}}, 42}});
    // The comma, quotes, equals sign and Cyrillic must survive the state file unchanged.
    state.remember({touch(folder, "secret, \"ёжик\" = 1.scv"), true, {{}, {}, -1}});
    // The explicit length keeps the embedded NUL, so binary geometry must round-trip byte for
    // byte.
    state.windowGeometry = QByteArray("\x01\x02geometry\x00\xff", 12);
    state.splitterSizes = {300, 780};
    QVERIFY(state.save());

    SessionState read(fileName);
    read.load();
    QCOMPARE(read.recent(), state.recent());
    QCOMPARE(read.recent().first().path, folder.filePath("secret, \"ёжик\" = 1.scv"));
    QVERIFY(read.recent().first().encrypted);
    QCOMPARE(read.windowGeometry, state.windowGeometry);
    QCOMPARE(read.splitterSizes, state.splitterSizes);
}

void SessionStateTest::recentDocumentsMostRecentFirst() {
    QTemporaryDir folder;
    SessionState state(folder.filePath("state.ini"));
    // Twelve files are remembered, so 1 and 2 fall off the ten that are kept; remembering 5 again
    // moves it to the front without adding a second entry, giving 5, 12 … 6, 4, 3.
    for (int n = 1; n <= SessionState::RecentLimit + 2; ++n)
        state.remember({touch(folder, QStringLiteral("%1.scv").arg(n)), false, {}});
    state.remember({folder.filePath("5.scv"), false, {}});
    QCOMPARE(state.recent().size(), SessionState::RecentLimit);
    QStringList names;
    for (const RecentDocument& document : state.recent()) names << QFileInfo(document.path).baseName();
    QCOMPARE(names, QStringList({"5", "12", "11", "10", "9", "8", "7", "6", "4", "3"}));

    state.forget(folder.filePath("12.scv"));
    QVERIFY(!state.find(folder.filePath("12.scv")));
    QCOMPARE(state.recent().size(), SessionState::RecentLimit - 1);
    state.clearRecent();
    QVERIFY(state.recent().isEmpty());
}

void SessionStateTest::oneEntryPerFileHoweverNamed() {
    QTemporaryDir folder;
    const QString real = touch(folder, "notes/real.scv");
    // A link to "notes" gives three spellings of one file; all of them collapse into one entry
    // under the canonical path, and find accepts any of them.
    QVERIFY(QFile::link(folder.filePath("notes"), folder.filePath("link")));
    SessionState state(folder.filePath("state.ini"));
    state.remember({real, false, {}});
    state.remember({folder.filePath("link/../notes/./real.scv"), true, {}});
    state.remember({folder.filePath("link/real.scv"), true, {}});
    QCOMPARE(state.recent().size(), 1);
    QCOMPARE(state.recent().first().path, QFileInfo(real).canonicalFilePath());
    QVERIFY(state.find(folder.filePath("link/real.scv")));
}

// A bad path drops the whole entry; a bad shown node, a missing caret or a caret that is no number
// drop only the shown node and the caret. In "0 x/1 0/3 -1" only "0" and "0/3" are usable, hence
// 2.
void SessionStateTest::entriesThatMakeNoSenseAreLeftOut_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<NodePath>("shown");
    QTest::addColumn<int>("expandedCount");
    QTest::newRow("whole") << QByteArray("path=/a.scv\nshown=0/2\ncaret=7\nexpanded=0 0/2") << true
                           << NodePath{0, 2} << 2;
    QTest::newRow("relative path") << QByteArray("path=a.scv\nshown=0/2\ncaret=7") << false << NodePath{}
                                   << 0;
    QTest::newRow("no path") << QByteArray("shown=0/2\ncaret=7") << false << NodePath{} << 0;
    QTest::newRow("shown with a negative step")
        << QByteArray("path=/a.scv\nshown=0/-2\ncaret=7") << true << NodePath{} << 0;
    QTest::newRow("shown without caret") << QByteArray("path=/a.scv\nshown=0/2") << true << NodePath{} << 0;
    QTest::newRow("caret that is no number")
        << QByteArray("path=/a.scv\nshown=0/2\ncaret=x") << true << NodePath{} << 0;
    QTest::newRow("expanded with garbage")
        << QByteArray("path=/a.scv\nexpanded=0 x/1 0/3 -1") << true << NodePath{} << 2;
}

// A state file from an older program, or edited by hand, costs at most the entries it spoils.
void SessionStateTest::entriesThatMakeNoSenseAreLeftOut() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, kept);
    QFETCH(NodePath, shown);
    QFETCH(int, expandedCount);
    QTemporaryDir folder;
    // In the settings array format each key of entry 1 needs the prefix "1\", so every line of the
    // entry gets it; a valid entry 2 follows, and the splitter value "3,x" holds a non-number.
    QByteArray text =
        "[recent]\nsize=2\n" + entry.replace("\n", "\n1\\").prepend("1\\") + "\n2\\path=/b.scv\n";
    const QString fileName = writeFileBytes(folder.filePath("state.ini"), text + "[window]\nsplitter=3,x\n");
    SessionState state(fileName);
    state.load();
    QCOMPARE(state.recent().size(), kept ? 2 : 1);
    // The valid second entry survives every row, and the spoiled splitter leaves no sizes.
    QCOMPARE(state.recent().last().path, QStringLiteral("/b.scv"));
    QVERIFY(state.splitterSizes.isEmpty());
    if (!kept) return;
    const DocumentPlace& place = state.recent().first().place;
    QCOMPARE(place.shownNode, shown);
    // The caret is 7 only when the shown node was accepted; otherwise it is -1.
    QCOMPARE(place.caret, shown.empty() ? -1 : 7);
    QCOMPARE(int(place.expanded.size()), expandedCount);
}

void SessionStateTest::withoutFileNothingIsKept() {
    // A state built without a file cannot save, and load leaves it empty.
    SessionState state;
    QVERIFY(!state.isKeptInFile());
    QVERIFY(!state.save());
    state.load();
    QVERIFY(state.recent().isEmpty());
}

// The names of the documents are the user's alone.
void SessionStateTest::stateFolderIsPrivate() {
    QTemporaryDir folder;
    SessionState state(folder.filePath("state/scrivora/state.ini"));
    state.remember({touch(folder, "a.scv"), false, {}});
    QVERIFY(state.save());
    // None of the group or other read and search bits may be set on the folder that save creates.
    const QFile::Permissions others = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(folder.filePath("state/scrivora")).permissions() & others, QFile::Permissions());
}

// Reopening stays on unless the value is "false" or "0"; a missing file or an unreadable value
// keeps it on. The opposite is then written and read back, so in the "no file" row write must
// create the missing config folder.
void SessionStateTest::startOptions_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("reopen");
    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("false") << QByteArray("[start]\nreopenLastDocument=false\n") << false;
    QTest::newRow("0") << QByteArray("[start]\nreopenLastDocument=0\n") << false;
    QTest::newRow("true") << QByteArray("[start]\nreopenLastDocument=true\n") << true;
    QTest::newRow("garbage") << QByteArray("[start]\nreopenLastDocument=perhaps\n") << true;
}

void SessionStateTest::startOptions() {
    QFETCH(QByteArray, file);
    QFETCH(bool, reopen);
    QTemporaryDir folder;
    const QString fileName = folder.filePath("config/start.ini");
    if (!file.isNull()) writeFileBytes(fileName, file);
    QCOMPARE(StartOptions::read(fileName).reopenLastDocument, reopen);
    QVERIFY(StartOptions{!reopen}.write(fileName));
    QCOMPARE(StartOptions::read(fileName).reopenLastDocument, !reopen);
}

void SessionStateTest::startArguments_data() {
    using Action = StartArguments::Action;
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("newDocument");
    QTest::newRow("nothing") << QStringList() << int(Action::Start) << QString() << false;
    QTest::newRow("a file") << QStringList{"a.scv"} << int(Action::Start) << "a.scv" << false;
    QTest::newRow("the first file only")
        << QStringList{"a.scv", "b.scv"} << int(Action::Start) << "a.scv" << false;
    QTest::newRow("new document") << QStringList{"--new"} << int(Action::Start) << QString() << true;
    // Asking for a new document and a file together is refused, and only a refusal carries a
    // reason.
    QTest::newRow("new document and a file")
        << QStringList{"--new", "a.scv"} << int(Action::Refuse) << QString() << false;
    QTest::newRow("help wins") << QStringList{"a.scv", "--help"} << int(Action::Help) << QString() << false;
    QTest::newRow("-h") << QStringList{"-h"} << int(Action::Help) << QString() << false;
    QTest::newRow("version") << QStringList{"--version"} << int(Action::Version) << QString() << false;
    // What no option names stays a file name, as before options existed: it opens only if it is a file.
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << int(Action::Start) << "--frobnicate"
                                    << false;
    // Qt's own options, and their values, are Qt's: the program reads its words before Qt takes them.
    QTest::newRow("new document with Qt's options")
        << QStringList{"-platform",    "offscreen", "--new",   "-style=fusion",
                       "--stylesheet", "a.qss",     "-reverse"}
        << int(Action::Start) << QString() << true;
    QTest::newRow("a file after Qt's options")
        << QStringList{"-style", "fusion", "-qwindowtitle", "Notes", "a.scv", "-geometry", "640x480"}
        << int(Action::Start) << "a.scv" << false;
}

void SessionStateTest::startArguments() {
    QFETCH(QStringList, words);
    QFETCH(int, action);
    QFETCH(QString, file);
    QFETCH(bool, newDocument);
    const StartArguments arguments = StartArguments::parse(words);
    QCOMPARE(int(arguments.action), action);
    QCOMPARE(arguments.file, file);
    QCOMPARE(arguments.newDocument, newDocument);
    QCOMPARE(arguments.reason.isEmpty(), action != int(StartArguments::Action::Refuse));
    // Help, version and refusal rows also need the help text to list --new.
    if (action == int(StartArguments::Action::Start)) return;
    QVERIFY(StartArguments::helpText().contains(QStringLiteral("  --new ")));
}

// The parsers and the state file need no GUI, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(SessionStateTest)
#include "tst_sessionstate.moc"
