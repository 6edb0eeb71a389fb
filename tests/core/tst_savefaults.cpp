// Atomic saves under failure: each system call failing in turn, a process killed while saving, a full
// disk. Whatever happens, the target is its old or its new content, whole, and nothing else is left.
#include "app/document_files_fixture.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "document/SafeFile.h"
#include "document/XmlDocument.h"
#include "core/file_faults_fixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

#include <cstring>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// main looks for this option as the first argument and, when it finds it, runs this same
// executable as the child saver.
const char* const kSaveLoopOption = "--save-loop";
constexpr int kKillRounds = 50;

// Bytes that deflate barely shrinks, so that `size` bytes of content make about `size` bytes of file.
QByteArray incompressible(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    // Only size / 4 whole words are filled, so every caller passes a multiple of four; 300000
    // gives 75000 words.
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// A document of `records` records whose every text names `version`, so that a file mixed of two
// versions cannot pass for either.
QByteArray versionXml(const QByteArray& version, int records) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section title=\"s\">";
    for (int i = 0; i < records; ++i)
        xml += "<item title=\"r" + QByteArray::number(i) + "\">" + version + ' ' + QByteArray::number(i) +
               ' ' + QByteArray(300, version.front()) + "</item>";
    return xml + "</section></helpcontents>";
}

QByteArray openedXml(const QString& path) {
    XmlDocument document;
    loadDocumentContent(document, readDocumentFile(path).content, nullptr);
    return document.xmlText();
}

// The child of the kill test: saves two versions by turns until it is killed.
int saveLoop(const QString& path) {
    // 3000 records of about 310 bytes give roughly 1 MB of XML, so a single save lasts long enough
    // to be killed in the middle.
    const QByteArray older = versionXml("old", 3000);
    const QByteArray newer = versionXml("new", 3000);
    // The flush lets the parent's waitForReadyRead return once the loop is about to start.
    std::puts("saving");
    std::fflush(stdout);
    // The loop never returns: the child ends only when the parent kills it.
    for (bool odd = true;; odd = !odd) CompressToFile(path, odd ? newer : older);
}

std::optional<QString> writeError(const QString& path, QByteArrayView data) {
    try {
        writeFileAtomically(path, data);
        return std::nullopt;
    } catch (const DocumentError& error) {
        // The kinds are folded into one optional: a failure of another kind gives "wrong kind",
        // which fails the caller's checks on path and strerror text.
        if (error.kind() != DocumentError::Kind::WriteFailed) return QStringLiteral("wrong kind");
        return error.reason();
    }
}

// A small file system of its own, where the machine allows one; unmounted when it goes.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& folder) : folder_(QFile::encodeName(folder)) {
        // Mounting needs privileges; when it fails, mounted_ stays false and the test skips. The
        // 512 KiB size is below the 1 MiB save.
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=512k") == 0;
    }
    ~SmallFileSystem() {
        // MNT_DETACH unmounts even while files are still open.
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

}  // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT

private slots:
    // A default-constructed FailingFileFaults only counts calls. A row is made for every
    // occurrence of every call, once over an existing file and once for a new one.
    void eachFailingCallKeepsTheOldFile_data() {
        QTest::addColumn<FileCall>("call");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<bool>("oldFileExists");
        // A dry run counts the calls that a 1 MB save makes: sixteen writes, one of everything else.
        for (const bool exists : {true, false}) {
            QTemporaryDir dir;
            const QString path = dir.filePath("doc.scv");
            if (exists) writeFileBytes(path, "old");
            FailingFileFaults counter;
            {
                const ScopedFileFaults installed(counter);
                writeFileAtomically(path, incompressible(1 << 20, 1));
            }
            for (const FileCall call : allFileCalls())
                for (int occurrence = 1; occurrence <= counter.count(call); ++occurrence)
                    QTest::addRow("%s %d, %s", fileCallName(call), occurrence, exists ? "over a file" : "new file")
                        << call << occurrence << exists;
        }
    }
    void eachFailingCallKeepsTheOldFile() {
        QFETCH(FileCall, call);
        QFETCH(int, occurrence);
        QFETCH(bool, oldFileExists);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.scv");
        const QByteArray old = incompressible(300000, 2);
        if (oldFileExists) writeFileBytes(path, old);
        // Writes fail with ENOSPC and every other call with EIO. The reason must name that error's
        // text and the path.
        const int error = call == FileCall::Write ? ENOSPC : EIO;

        FailingFileFaults faults(call, occurrence, error);
        const ScopedFileFaults installed(faults);
        const std::optional<QString> reason = writeError(path, incompressible(1 << 20, 3));

        QVERIFY(faults.failed());
        QVERIFY(reason.has_value());
        QVERIFY2(reason->contains(QString::fromLocal8Bit(std::strerror(error))), qPrintable(*reason));
        QVERIFY2(reason->contains(path), qPrintable(*reason));
        if (oldFileExists) {
            QCOMPARE(fileBytes(path), old);
            // The old content is intact and no temporary file is left beside it. With no old file,
            // the folder must stay empty.
            QCOMPARE(folderEntries(dir.path()), QStringList{"doc.scv"});
        } else {
            QCOMPARE(folderEntries(dir.path()), QStringList());
        }
    }

    void killedWhileSavingLeavesOldOrNew() {
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.scv");
        const QByteArray versions[] = {versionXml("old", 3000), versionXml("new", 3000)};
        CompressToFile(path, versions[0]);
        QRandomGenerator random(7);
        int sawNew = 0;
        for (int round = 0; round < kKillRounds; ++round) {
            QProcess child;
            // The child is this test executable itself, started with the save-loop option.
            child.start(QCoreApplication::applicationFilePath(), {kSaveLoopOption, path});
            QVERIFY(child.waitForReadyRead(30000));
            // The kill comes 1 to 150 ms after "saving". The fixed seed 7 makes each run use the
            // same delays.
            QThread::usleep(random.bounded(1000, 150000));
            child.kill();
            QVERIFY(child.waitForFinished(30000));
            const QByteArray xml = openedXml(path);
            // Each record names its version, so a file mixed of the two versions cannot equal
            // either one.
            QVERIFY2(xml == versions[0] || xml == versions[1], qPrintable(QString("round %1").arg(round)));
            sawNew += xml == versions[1];
        }
        QVERIFY2(sawNew > 0, "no save ever finished before the kill");
    }

    void fullDiskFailsCleanly_data() {
        QTest::addColumn<bool>("smallFileSystem");
        QTest::newRow("small file system") << true;
        QTest::newRow("file-size limit") << false;
    }
    void fullDiskFailsCleanly() {
        QFETCH(bool, smallFileSystem);
        QTemporaryDir dir;
        const QString folder = dir.filePath("disk");
        QVERIFY(QDir().mkpath(folder));
        std::optional<SmallFileSystem> disk;
        // emplace mounts in place, and the file system is unmounted when disk goes out of scope at
        // the end of the test.
        if (smallFileSystem && !disk.emplace(folder).mounted())
            QSKIP("this machine lets no test mount a file system");
        const QString path = folder + "/doc.scv";
        const QByteArray old = incompressible(100000, 4);
        writeFileBytes(path, old);

        std::optional<QString> reason;
        if (smallFileSystem) {
            reason = writeError(path, incompressible(1 << 20, 5));
        } else {
            // The 200000-byte limit lies above the 100000-byte old file but below the 1 MiB save.
            // It lasts only for this block.
            const FileSizeLimit limit(200000);
            reason = writeError(path, incompressible(1 << 20, 5));
        }
        QVERIFY(reason.has_value());
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(folderEntries(folder), QStringList{"doc.scv"});
        // Once there is room again, the same save goes through.
        const QByteArray smaller = incompressible(150000, 6);
        writeFileAtomically(path, smaller);
        QCOMPARE(fileBytes(path), smaller);
    }
};

int main(int argc, char* argv[]) {
    // With exactly two arguments, the first being the option, the process becomes the child saver
    // and never returns from saveLoop.
    if (argc == 3 && std::strcmp(argv[1], kSaveLoopOption) == 0) {
        QCoreApplication application(argc, argv);
        return saveLoop(QString::fromLocal8Bit(argv[2]));
    }
    // This hand-written main replaces QTEST_MAIN so that the child branch above can exist;
    // otherwise the tests run as usual.
    QCoreApplication application(argc, argv);
    TestSaveFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savefaults.moc"
