// Recovery copies: what is written comes back with what it belongs to, private to its user; copies are
// found, listed and removed; a worker thread writing never shows a reader half a copy.
#include "app/document_files_fixture.h"
#include "core/file_faults_fixture.h"
#include "core/fresh_folders_fixture.h"
#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "safety/DocumentKey.h"
#include "safety/FileIdentity.h"
#include "safety/RecoveryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

#include <atomic>
#include <thread>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// The umask of the process while it lives: modes must not depend on it.
class ScopedUmask {
public:
    // umask() returns the mask it replaces, and the destructor puts that mask back. Copying is
    // deleted so the restore happens only once.
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

}  // namespace

class TestRecoveryStore : public QObject {
    Q_OBJECT

    FreshFolders folders_;

private slots:
    void roundTrip_data() {
        // The directory, the file and its symbolic link are created while the data is built, so
        // every row's paths exist when roundTrip runs.
        QTest::addColumn<QString>("opened");  // the name the document was opened by; empty: never saved
        QTest::addColumn<QString>("canonical");
        const QString folder = folders_.next();
        writeFileBytes(folder + "/notes.scv", "the file on disk");
        QVERIFY(QFile::link(folder + "/notes.scv", folder + "/link.scv"));
        QTest::newRow("saved document") << folder + "/notes.scv" << folder + "/notes.scv";
        QTest::newRow("through a symbolic link and dots")
            << folder + "/../" + QFileInfo(folder).fileName() + "/link.scv" << folder + "/notes.scv";
        QTest::newRow("new document") << QString() << QString();
    }
    void roundTrip() {
        QFETCH(QString, opened);
        QFETCH(QString, canonical);
        // Neither state nor recovery exists yet; both must be created with mode 0700.
        const QString folder = folders_.next() + "/state/recovery";
        const RecoveryStore store(folder);
        const QString key = opened.isEmpty() ? RecoveryStore::newDocumentKey() : RecoveryStore::keyOf(opened);
        const FileIdentity identity = opened.isEmpty() ? FileIdentity() : FileIdentity::ofFile(opened);
        // The length is given explicitly so the embedded zero byte and the bytes after it are
        // kept.
        const QByteArray bytes("\x78\xda\0binary\xff copy", 16);
        // The start time is taken one millisecond early, and the written time must fall between it
        // and the moment after writing.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        {
            // With the umask at 0, the 0700 and 0600 modes checked below can come only from the
            // store itself.
            const ScopedUmask openToAll(0);
            store.write(key, opened, identity, bytes);
        }

        const std::optional<RecoveryCopy> found = store.find(key);
        QVERIFY(found);
        QCOMPARE(found->key, key);
        QCOMPARE(found->documentPath, canonical);
        QCOMPARE(found->startedFrom, identity);
        QCOMPARE(found->startedFrom.isNull(), opened.isEmpty());
        QVERIFY(found->written >= before && found->written <= QDateTime::currentDateTimeUtc());
        QCOMPARE(store.read(*found), bytes);
        QCOMPARE(fileMode(folder), 0700);
        QCOMPARE(fileMode(QFileInfo(folder).absolutePath()), 0700);
        // A write leaves exactly two entries per key: the .json description and the .scv copy.
        QCOMPARE(folderEntries(folder), (QStringList{key + ".json", key + ".scv"}));
        for (const QString& name : folderEntries(folder)) QCOMPARE(fileMode(folder + '/' + name), 0600);
    }

    // Each window's copy has a key of its own, also two windows on one document; the document's copies
    // are found whichever path reached it, and another document's are not among them.
    void copiesHaveKeysOfTheirOwn() {
        QVERIFY(RecoveryStore::newDocumentKey() != RecoveryStore::newDocumentKey());
        const QString folder = folders_.next();
        writeFileBytes(folder + "/notes.scv", "the file on disk");
        QVERIFY(QFile::link(folder + "/notes.scv", folder + "/link.scv"));
        const RecoveryStore store(folder + "/recovery");
        const QString first = RecoveryStore::keyOf(folder + "/notes.scv");
        const QString second = RecoveryStore::keyOf(folder + "/link.scv");
        // The link path and the real path give different keys, yet copiesOf on the real path finds
        // both. The other document's copy is left out.
        QVERIFY(first != second);
        store.write(first, folder + "/notes.scv", {}, "first window");
        // The wait gives the second copy a later written time. copiesOf lists the newest first, so
        // second comes before first.
        QTest::qWait(5);
        store.write(second, folder + "/link.scv", {}, "second window");
        store.write(RecoveryStore::keyOf(folder + "/other.scv"), folder + "/other.scv", {},
                    "another document");

        const QList<RecoveryCopy> copies = store.copiesOf(folder + "/notes.scv");
        QCOMPARE(copies.size(), 2);
        QCOMPARE(copies[0].key, second);
        QCOMPARE(copies[1].key, first);
        store.remove(first);
        QCOMPARE(store.read(*store.find(second)), "second window");
    }

    // The version a copy descends from is kept beside it while the copy's window knows one, and goes
    // with the copy.
    void baseVersionGoesWithTheCopy() {
        const QString folder = folders_.next();
        const RecoveryStore store(folder);
        const QString key = RecoveryStore::keyOf(folder + "/notes.scv");
        store.write(key, folder + "/notes.scv", {}, "copy", "the version read");
        QCOMPARE(readWholeFile(store.find(key)->baseFile), "the version read");
        // A write without the fifth argument clears baseFile; the next write restores it so remove
        // can be checked.
        store.write(key, folder + "/notes.scv", {}, "copy");
        QVERIFY(store.find(key)->baseFile.isEmpty());
        store.write(key, folder + "/notes.scv", {}, "copy", "the version read");
        store.remove(key);
        // remove deletes the base file together with the copy, leaving the folder empty.
        QVERIFY(folderEntries(folder).isEmpty());
    }

    void writeReplacesFindListsRemoveDeletes() {
        const QString folder = folders_.next();
        const RecoveryStore store(folder);
        const QString first = RecoveryStore::keyOf(folder + "/a.scv");
        const QString second = RecoveryStore::newDocumentKey();
        store.write(first, folder + "/a.scv", {}, "a, first");
        store.write(second, QString(), {}, "new");
        QTest::qWait(5);
        store.write(first, folder + "/a.scv", {}, "a, second");
        // An .scv file without a .json description is neither listed nor deleted by remove.
        writeFileBytes(folder + "/orphan.scv", "a copy whose description was never written");

        const QList<RecoveryCopy> copies = store.list();
        QCOMPARE(copies.size(), 2);
        // first was written last, after the wait, so list puts it ahead of second.
        QCOMPARE(copies[0].key, first);
        QCOMPARE(store.read(copies[0]), "a, second");
        QCOMPARE(copies[1].key, second);

        store.remove(first);
        QCOMPARE(store.find(first), std::nullopt);
        QVERIFY(store.find(second));
        QCOMPARE(folderEntries(folder), (QStringList{second + ".json", second + ".scv", "orphan.scv"}));
    }

    void unwritableFolderFails() {
        const QString folder = folders_.next();
        // A regular file named state stands where the parent folder must go, so creating the
        // folders fails and write throws DocumentError.
        writeFileBytes(folder + "/state", "a file where the folder should be");
        const RecoveryStore store(folder + "/state/recovery");
        QVERIFY_THROWS_EXCEPTION(DocumentError, store.write(RecoveryStore::newDocumentKey(), {}, {}, "copy"));
    }

    // The window's worker thread writes while its own thread looks for copies.
    void readerNeverMeetsHalfACopy() {
        const RecoveryStore store(folders_.next());
        const QString key = RecoveryStore::newDocumentKey();
        // The versions are 1 MiB of 'a' and 512 KiB of 'b'. A truncated or mixed copy therefore
        // matches neither.
        const QByteArray versions[2] = {QByteArray(1 << 20, 'a'), QByteArray(1 << 19, 'b')};
        // A copy exists before the writer starts. If find ever failed, the empty result would not
        // count as whole and the test would fail.
        store.write(key, {}, {}, versions[0]);
        std::atomic<bool> done = false;
        std::thread writer([&] {
            for (int round = 0; round < 40; ++round) store.write(key, {}, {}, versions[round % 2]);
            done = true;
        });
        int reads = 0;
        int whole = 0;
        while (!done) {
            const std::optional<RecoveryCopy> copy = store.find(key);
            const QByteArray bytes = copy ? store.read(*copy) : QByteArray();
            whole += int(bytes == versions[0] || bytes == versions[1]);
            ++reads;
        }
        writer.join();
        QVERIFY(reads > 0);
        QCOMPARE(whole, reads);
    }
};

QTEST_GUILESS_MAIN(TestRecoveryStore)

#include "tst_recoverystore.moc"
