// Atomic saves among other users of the machine: the temporary file is never readable by them while the
// plain content goes into it, and a link planted in a shared folder cannot turn a save against a file
// the user never meant to overwrite.
#include "app/document_files_fixture.h"
#include "core/file_faults_fixture.h"
#include "document/DocumentError.h"
#include "document/SafeFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 07777;
}

// Takes the temporary file's mode at the first write into it, when the content starts to arrive.
class TemporaryModeProbe : public FileFaults {
public:
    explicit TemporaryModeProbe(const QString& folder) : folder_(folder) {}

    int injectedError(FileCall call) override {
        if (call == FileCall::Write && !seen_)
            for (const QString& entry : folderEntries(folder_))
                if (entry.startsWith(QLatin1String("doc.scv."))) seen_ = modeOf(folder_ + u'/' + entry);
        return 0;
    }
    std::optional<mode_t> seen() const { return seen_; }

private:
    QString folder_;
    std::optional<mode_t> seen_;
};

// Sets the umask for the test's lifetime.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

constexpr uid_t kNobody = 65534;

}  // namespace

class TestSavePermissions : public QObject {
    Q_OBJECT

private slots:
    void temporaryFileIsPrivateWhileWritten_data() {
        QTest::addColumn<int>("targetMode");  // -1: a new file
        QTest::addColumn<int>("whileWritten");
        QTest::addColumn<int>("written");
        QTest::newRow("private document") << 0600 << 0600 << 0600;
        QTest::newRow("readable by all") << 0644 << 0600 << 0644;
        QTest::newRow("readable by the group") << 0640 << 0600 << 0640;
        QTest::newRow("read-only") << 0400 << 0400 << 0400;
        QTest::newRow("new file, umask 022") << -1 << 0600 << 0644;
    }
    void temporaryFileIsPrivateWhileWritten() {
        QFETCH(int, targetMode);
        QFETCH(int, whileWritten);
        QFETCH(int, written);
        const Umask mask(022);
        QTemporaryDir dir;
        const QString path = dir.filePath("doc.scv");
        if (targetMode >= 0) {
            writeFileBytes(path, "old");
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(targetMode)), 0);
        }
        TemporaryModeProbe probe(dir.path());
        {
            const ScopedFileFaults installed(probe);
            writeFileAtomically(path, "the plain text of a private document");
        }
        QVERIFY(probe.seen().has_value());
        QCOMPARE(int(*probe.seen()), whileWritten);
        QCOMPARE(int(modeOf(path)), written);
        QCOMPARE(fileBytes(path), QByteArray("the plain text of a private document"));
    }

    // A link under the document's name is followed only when the user owns both the link and its
    // target; any other is replaced by the saved file, and the file it pointed at stays as it was.
    void plantedLinkIsReplacedNotFollowed_data() {
        QTest::addColumn<bool>("othersLink");
        QTest::addColumn<bool>("othersTarget");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("followed");
        QTest::newRow("own link to an own file") << false << false << true << true;
        QTest::newRow("another user's link to an own file") << true << false << true << false;
        QTest::newRow("own link to another user's file") << false << true << true << false;
        QTest::newRow("another user's link to another user's file") << true << true << true << false;
        QTest::newRow("link to nothing") << false << false << false << false;
    }
    void plantedLinkIsReplacedNotFollowed() {
        QFETCH(bool, othersLink);
        QFETCH(bool, othersTarget);
        QFETCH(bool, targetExists);
        QFETCH(bool, followed);
        if ((othersLink || othersTarget) && ::geteuid() != 0)
            QSKIP("only root can hand a file to another user");
        QTemporaryDir dir;
        const QString target = dir.filePath("victim");
        const QString link = dir.filePath("doc.scv");
        if (targetExists) writeFileBytes(target, "precious");
        QVERIFY(QFile::link(target, link));
        if (othersTarget) QCOMPARE(::chown(QFile::encodeName(target).constData(), kNobody, kNobody), 0);
        if (othersLink) QCOMPARE(::lchown(QFile::encodeName(link).constData(), kNobody, kNobody), 0);

        writeFileAtomically(link, "saved");

        QCOMPARE(QFileInfo(link).isSymLink(), followed);
        QCOMPARE(fileBytes(link), QByteArray("saved"));
        if (!followed) QCOMPARE(fileBytes(target), targetExists ? QByteArray("precious") : QByteArray());
        QCOMPARE(QFile::exists(target), targetExists);
    }
};

QTEST_GUILESS_MAIN(TestSavePermissions)
#include "tst_savepermissions.moc"
