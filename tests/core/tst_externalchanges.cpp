// What other programs do to an open document: change its file (or only touch it), leave conflict copies
// beside it, or hold it open in another process, alive or killed.
#include "app/document_files_fixture.h"
#include "core/fresh_folders_fixture.h"
#include "safety/ConflictCopies.h"
#include "safety/DocumentLock.h"
#include "safety/FileIdentity.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

using namespace scrivora;
using namespace scrivora::testing;

using DiskState = FileIdentity::DiskState;
using Tool = ConflictCopy::Tool;

namespace {

// The test binary is also the lock-holding child: main compares argv[1] with this option and,
// given exactly two more arguments, runs holdLock instead of the tests.
const char* const HoldLockOption = "--hold-lock";

// Each value is one way makeChange alters the file between taking a FileIdentity and asking
// stateOnDisk; the fileIdentity rows pair each with the DiskState it should give.
enum class Change {
    None,
    Touch,
    ReplaceBySameBytes,
    RewriteInPlace,             // other bytes of the same size, the same file
    ReplaceKeepingSizeAndTime,  // other bytes, renamed over it with the old size and time, as a sync tool may
    Delete,
};

// The child of the lock tests: holds the lock until its standard input closes.
int holdLock(const QString& document, const QString& folder) {
    // The lock object lives until the function returns, so the lock is held for as long as the
    // read loop below runs.
    DocumentLock lock(document, folder);
    // On failure nothing is printed, so the parent never reads the line it waits for and its check
    // fails.
    if (lock.lock() != DocumentLock::Result::Locked) return 1;
    // The parent waits for exactly this line before probing, so it knows the lock is held by then;
    // the flush is needed because standard output to a pipe is buffered and the line would
    // otherwise stay in the child.
    std::puts("locked");
    std::fflush(stdout);
    char byte = 0;
    // The loop ends only at end of input, which comes when the parent closes its write channel; a
    // killed child never gets here or past it, which leaves its lock file behind.
    while (std::fread(&byte, 1, 1, stdin) == 1) {
    }
    return 0;
}

// Copies both access and modification time, to the nanosecond, from one file to another, so a
// replacement looks unchanged by size and time.
void copyModificationTime(const QString& from, const QString& to) {
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(from).constData(), &status) == 0);
    const timespec times[2] = {status.st_atim, status.st_mtim};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0) == 0);
}

// QVERIFY failures inside this helper return from the helper only; the failure is still recorded
// for the running test.
void makeChange(Change change, const QString& path) {
    // Read before any change; every changed content is derived from these bytes.
    const QByteArray bytes = fileBytes(path);
    const QString other = path + ".new";
    switch (change) {
        case Change::None:
            break;
        case Change::Touch:
            // Null times set both times to now: the bytes stay, only the times move.
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0) == 0);
            break;
        case Change::ReplaceBySameBytes:
            // Writing a second file and renaming it over the first gives the same bytes in a
            // different file.
            writeFileBytes(other, bytes);
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
            break;
        case Change::RewriteInPlace: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Replacing '1' by '2' keeps the length, and opening in ReadWrite does not truncate,
            // so the same file is overwritten byte for byte: "document 1111" becomes "document
            // 2222", 13 bytes either way.
            file.write(QByteArray(bytes).replace('1', '2'));
            break;
        }
        case Change::ReplaceKeepingSizeAndTime:
            writeFileBytes(other, QByteArray(bytes).replace('1', '2'));
            // The times are copied before the rename, so size and modification time match the old
            // file and only the file itself or its content shows the change.
            copyModificationTime(path, other);
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
            break;
        case Change::Delete:
            QVERIFY(QFile::remove(path));
            break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(DiskState)
Q_DECLARE_METATYPE(std::optional<Tool>)
Q_DECLARE_METATYPE(DocumentLock::Result)

class TestExternalChanges : public QObject {
    Q_OBJECT

    FreshFolders folders_;

private slots:
    // Same means nothing changed; SameContent means the file or its times changed but the bytes
    // did not; Changed means the bytes differ or a file appeared; Missing means it was deleted.
    void fileIdentity_data() {
        QTest::addColumn<bool>("fileAtFirst");
        QTest::addColumn<Change>("change");
        QTest::addColumn<DiskState>("expected");
        QTest::newRow("untouched") << true << Change::None << DiskState::Same;
        QTest::newRow("touched") << true << Change::Touch << DiskState::SameContent;
        QTest::newRow("replaced by rename, same bytes")
            << true << Change::ReplaceBySameBytes << DiskState::SameContent;
        QTest::newRow("rewritten in place") << true << Change::RewriteInPlace << DiskState::Changed;
        QTest::newRow("replaced by rename keeping size and time")
            << true << Change::ReplaceKeepingSizeAndTime << DiskState::Changed;
        QTest::newRow("deleted") << true << Change::Delete << DiskState::Missing;
        QTest::newRow("still no file") << false << Change::None << DiskState::Same;
        // With no file at first, the Touch row creates one; test code handles it, because touching
        // a missing path would fail.
        QTest::newRow("a file where there was none") << false << Change::Touch << DiskState::Changed;
    }
    void fileIdentity() {
        QFETCH(bool, fileAtFirst);
        QFETCH(Change, change);
        QFETCH(DiskState, expected);
        const QString path = folders_.next() + "/notes.scv";
        if (fileAtFirst) writeFileBytes(path, "document 1111");
        const FileIdentity identity = FileIdentity::ofFile(path);
        // An identity taken where no file exists is null.
        QCOMPARE(identity.isNull(), !fileAtFirst);
        // Far enough apart for any file system's clock to tell the change from the first write.
        QTest::qWait(20);
        if (!fileAtFirst && change == Change::Touch)
            writeFileBytes(path, "document 1111");
        else
            makeChange(change, path);
        QCOMPARE(identity.stateOnDisk(path), expected);
        // Checked after the change, on each row, so that even a null identity must come back equal
        // from JSON.
        QCOMPARE(FileIdentity::fromJson(identity.toJson()), identity);
    }

    // Each row puts the document and one candidate in a folder; tool is the kind beside should
    // report, or empty when it must report nothing. The empty rows show the match is strict: the
    // base name is literal (a dot is no wildcard), the suffix must be the document's, letter case
    // counts, and each tool's date and time parts must be complete.
    void conflictCopies_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<std::optional<Tool>>("tool");
        const std::optional<Tool> none;
        QTest::newRow("Syncthing") << "notes.scv"
                                   << "notes.sync-conflict-20240501-142233-ABCDEF7.scv"
                                   << std::optional(Tool::Syncthing);
        QTest::newRow("Nextcloud") << "notes.scv"
                                   << "notes (conflicted copy 2024-05-01 142233).scv"
                                   << std::optional(Tool::Nextcloud);
        QTest::newRow("Dropbox") << "notes.scv"
                                 << "notes (Anna's conflicted copy 2024-05-01).scv"
                                 << std::optional(Tool::Dropbox);
        QTest::newRow("Dropbox, named device")
            << "notes.scv"
            << "notes (Anna's MacBook Pro's conflicted copy 2024-05-01).scv" << std::optional(Tool::Dropbox);
        QTest::newRow("Dropbox, numbered")
            << "notes.scv"
            << "notes (Anna's conflicted copy 2024-05-01 (1)).scv" << std::optional(Tool::Dropbox);
        QTest::newRow("dots in the name")
            << "my.notes.scv"
            << "my.notes.sync-conflict-20240501-142233-ABCDEF7.scv" << std::optional(Tool::Syncthing);
        QTest::newRow("brackets in the name")
            << "notes (1).scv"
            << "notes (1) (conflicted copy 2024-05-01 142233).scv" << std::optional(Tool::Nextcloud);
        QTest::newRow("no suffix") << "notes"
                                   << "notes.sync-conflict-20240501-142233-ABCDEF7"
                                   << std::optional(Tool::Syncthing);
        QTest::newRow("another document's") << "notes.scv"
                                            << "todo.sync-conflict-20240501-142233-ABCDEF7.scv" << none;
        QTest::newRow("a dot is not any letter")
            << "my.notes.scv"
            << "myXnotes.sync-conflict-20240501-142233-ABCDEF7.scv" << none;
        QTest::newRow("another suffix") << "notes.scv"
                                        << "notes.sync-conflict-20240501-142233-ABCDEF7.scv.tmp" << none;
        QTest::newRow("Syncthing, date cut short") << "notes.scv"
                                                   << "notes.sync-conflict-20240501-ABCDEF7.scv" << none;
        QTest::newRow("Nextcloud without the time") << "notes.scv"
                                                    << "notes (conflicted copy 2024-05-01).scv" << none;
        QTest::newRow("other letter case") << "notes.scv"
                                           << "Notes (conflicted copy 2024-05-01 142233).scv" << none;
        QTest::newRow("a copy the user made") << "notes.scv"
                                              << "notes (copy).scv" << none;
    }
    void conflictCopies() {
        QFETCH(QString, document);
        QFETCH(QString, candidate);
        QFETCH(std::optional<Tool>, tool);
        const QString folder = folders_.next();
        writeFileBytes(folder + '/' + document, "document");
        writeFileBytes(folder + '/' + candidate, "copy");
        QList<ConflictCopy> expected;
        // The document itself must never be listed, so at most the one candidate is expected, by
        // its full path.
        if (tool) expected.append({folder + '/' + candidate, *tool});
        QCOMPARE(ConflictCopies::beside(folder + '/' + document), expected);
    }

    // A real second process holds the lock; killed, it leaves its lock file behind, which the next
    // window takes over without a word.
    void lockOfAnotherProcess_data() {
        QTest::addColumn<bool>("killed");
        QTest::addColumn<DocumentLock::Result>("expected");
        QTest::newRow("live holder") << false << DocumentLock::Result::HeldElsewhere;
        QTest::newRow("holder killed") << true << DocumentLock::Result::Locked;
    }
    void lockOfAnotherProcess() {
        QFETCH(bool, killed);
        QFETCH(DocumentLock::Result, expected);
        const QString folder = folders_.next();
        const QString document = folder + "/notes.scv";
        const QString locks = folder + "/runtime/locks";
        QProcess holder;
        // Starts this same executable as the child, which main sends to holdLock with the document
        // path and the lock folder.
        holder.start(QCoreApplication::applicationFilePath(), {HoldLockOption, document, locks});
        // Waits up to 30 seconds for the child's first output, which comes only once it holds the
        // lock.
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readAllStandardOutput(), "locked\n");
        if (killed) {
            holder.kill();
            // Waiting for the exit makes sure the holder is gone before this process tries the
            // lock.
            QVERIFY(holder.waitForFinished(30000));
        }
        DocumentLock lock(document, locks);
        // The lock file exists in both rows: held by the live child, or left behind by the killed
        // one.
        QVERIFY(QFile::exists(lock.file()));
        QCOMPARE(lock.lock(), expected);
        const std::optional<DocumentLock::Holder> named = lock.holder();
        QVERIFY(named);
        // After a takeover the recorded holder is this process; otherwise it is still the child.
        QCOMPARE(named->pid, killed ? QCoreApplication::applicationPid() : holder.processId());
        QVERIFY(!named->application.isEmpty());
        if (killed) return;
        // Once the other window closes the document, it is free.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(holder.exitCode(), 0);
        QCOMPARE(lock.lock(), DocumentLock::Result::Locked);
    }

    // Two locks in one process on paths differing only by "/./" are the same document, so the
    // second is refused until the first unlocks. A lock folder below a regular file cannot be
    // made, which gives Unavailable rather than a held lock.
    void lockInThisProcessAndWithoutFolder() {
        const QString folder = folders_.next();
        DocumentLock first(folder + "/notes.scv", folder + "/locks");
        DocumentLock second(folder + "/./notes.scv", folder + "/locks");
        QCOMPARE(first.lock(), DocumentLock::Result::Locked);
        QCOMPARE(second.lock(), DocumentLock::Result::HeldElsewhere);
        first.unlock();
        QCOMPARE(second.lock(), DocumentLock::Result::Locked);
        writeFileBytes(folder + "/file", "not a folder");
        QCOMPARE(DocumentLock(folder + "/notes.scv", folder + "/file/locks").lock(),
                 DocumentLock::Result::Unavailable);
    }
};

int main(int argc, char* argv[]) {
    // Created first, also for the child, since applicationFilePath and applicationPid need an
    // application object.
    QCoreApplication application(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], HoldLockOption) == 0)
        return holdLock(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestExternalChanges test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_externalchanges.moc"
