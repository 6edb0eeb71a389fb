// Backups of replaced document files: which ones the rotation keeps, how a save keeps them (a hard link
// where it can, a copy where it cannot, nothing when the save fails), that an encrypted document's
// backups hold nothing in the clear, and the options file with their counts.
#include "app/document_files_fixture.h"
#include "core/file_faults_fixture.h"
#include "core/fresh_folders_fixture.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "document/XmlDocument.h"
#include "safety/BackupContent.h"
#include "safety/BackupRotation.h"
#include "safety/DocumentBackups.h"
#include "safety/SafetyOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

using namespace scrivora;
using namespace scrivora::testing;

Q_DECLARE_METATYPE(scrivora::BackupPolicy)
Q_DECLARE_METATYPE(scrivora::SafetyOptions)

namespace {

const QByteArray Secret = "Kontonummer-4711-Klartext";

// A fixed "now", at noon, so that no row meets midnight or a change of summer time.
const QDateTime Now(QDate(2024, 6, 20), QTime(12, 0));

QDateTime at(int daysAgo, int hour, int minute = 0) {
    return QDateTime(Now.date().addDays(-daysAgo), QTime(hour, minute));
}

QList<QDateTime> eachDay(int days, const QList<int>& hours) {
    QList<QDateTime> times;
    for (int day = 0; day < days; ++day)
        for (const int hour : hours) times.append(at(day, hour));
    return times;
}

QByteArray documentXml(const QByteArray& text, int records = 2) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents><section title=\"S\">";
    for (int i = 0; i < records; ++i)
        xml += "<item title=\"r" + QByteArray::number(i) + "\">" + text + "</item>";
    return xml + "</section></helpcontents>";
}

void save(const QString& path, const QByteArray& text, ReplaceWatcher* watcher,
          const QString& password = QString(), int records = 2) {
    XmlDocument document;
    loadDocumentContent(document, documentXml(text, records), nullptr);
    saveDocumentFile(document, path, password, {}, watcher);
}

struct stat statusOf(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

void setModified(const QString& path, const QDateTime& time) {
    const qint64 ms = time.toMSecsSinceEpoch();
    const timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

}  // namespace

class TestDocumentBackups : public QObject {
    Q_OBJECT

    FreshFolders folders_;

private slots:
    void rotation_data() {
        QTest::addColumn<QList<QDateTime>>("saves");
        QTest::addColumn<BackupPolicy>("policy");
        QTest::addColumn<QList<QDateTime>>("kept");
        const QList<QDateTime> tenToday = eachDay(1, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
        QTest::newRow("10 in one day") << tenToday << BackupPolicy{} << tenToday;
        QTest::newRow("12 in one day: the oldest 2 go")
            << eachDay(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) << BackupPolicy{}
            << eachDay(1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        const QList<QDateTime> twentyDays = eachDay(20, {9});
        QTest::newRow("one a day for 20 days: the last 14 days stay")
            << twentyDays << BackupPolicy{} << twentyDays.first(14);
        QList<QDateTime> burstsKept = eachDay(3, {9, 10, 11});
        for (int day = 3; day < 14; ++day) burstsKept.append(at(day, 11));
        QTest::newRow("three a day for 20 days: beyond the last 10, the last of each day")
            << eachDay(20, {9, 10, 11}) << BackupPolicy{} << burstsKept;
        QList<QDateTime> lateYesterday = eachDay(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        lateYesterday.append(at(1, 23, 59));
        QTest::newRow("11 today and one late yesterday")
            << lateYesterday << BackupPolicy{} << lateYesterday.sliced(1);
        QTest::newRow("counts of the options: last 2, no days")
            << twentyDays << BackupPolicy{2, 0} << twentyDays.first(2);
        QTest::newRow("counts of the options: days only")
            << eachDay(5, {9, 10}) << BackupPolicy{0, 3} << QList<QDateTime>{at(0, 10), at(1, 10), at(2, 10)};
        QTest::newRow("none kept") << tenToday << BackupPolicy{0, 0} << QList<QDateTime>{};
    }
    void rotation() {
        QFETCH(QList<QDateTime>, saves);
        QFETCH(BackupPolicy, policy);
        QFETCH(QList<QDateTime>, kept);
        // Shuffled: the rotation must not rely on the order of the folder's listing.
        std::reverse(saves.begin(), saves.end());
        std::rotate(saves.begin(), saves.begin() + saves.size() / 3, saves.end());
        QList<qsizetype> expired = BackupRotation(policy, Now).expired(saves);
        std::sort(expired.begin(), expired.end(), std::greater<>());
        for (const qsizetype index : expired) saves.removeAt(index);
        std::sort(saves.begin(), saves.end());
        std::sort(kept.begin(), kept.end());
        QCOMPARE(saves, kept);
    }

    // The replaced file itself becomes the backup: the same inode, so no copy was made, then private to
    // the user while the document keeps the mode it had.
    void saveKeepsTheReplacedFileAsAHardLink() {
        const QString folder = folders_.next();
        const QString path = folder + "/notes.scv";
        save(path, "first", nullptr, QString(), 3);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        const QByteArray first = fileBytes(path);
        const ino_t firstInode = statusOf(path).st_ino;

        DocumentBackups backups(path, BackupPolicy{}, folder + "/backups");
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        save(path, "second", &backups);
        const QDateTime after = QDateTime::currentDateTimeUtc();

        QVERIFY2(backups.error().isEmpty(), qPrintable(backups.error()));
        const QList<BackupFile> kept = backups.files();
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept[0].saved >= before && kept[0].saved <= after);
        QCOMPARE(QFileInfo(kept[0].path).fileName(), kept[0].saved.toString("yyyyMMdd-HHmmss-zzz") + ".scv");
        QCOMPARE(kept[0].size, first.size());
        QCOMPARE(BackupContent::read(kept[0].path, QString()).records, qsizetype(3));
        QCOMPARE(fileBytes(kept[0].path), first);
        QCOMPARE(statusOf(kept[0].path).st_ino, firstInode);
        QCOMPARE(fileMode(kept[0].path), 0600);
        QCOMPARE(fileMode(backups.folder()), 0700);
        QCOMPARE(fileMode(path), 0644);
        QVERIFY(savedXml(path).contains(">second<"));
    }

    // Where the old file cannot simply get a second name, its bytes are copied; the other names of a
    // file the user linked himself must not see the backup's mode.
    void copyWhereNoLinkFits_data() {
        QTest::addColumn<bool>("otherFileSystem");
        QTest::newRow("the document has a second name") << false;
        QTest::newRow("backups on another file system") << true;
    }
    void copyWhereNoLinkFits() {
        QFETCH(bool, otherFileSystem);
        const QString folder = folders_.next();
        const QString path = folder + "/notes.scv";
        save(path, "first", nullptr);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        const QString otherName = folder + "/same-file.scv";
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/backups-XXXXXX"));
        if (otherFileSystem) {
            if (!elsewhere.isValid() || statusOf(elsewhere.path()).st_dev == statusOf(folder).st_dev)
                QSKIP("no second file system at hand");
        } else {
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(otherName).constData()) ==
                    0);
        }
        const QByteArray first = fileBytes(path);
        const ino_t firstInode = statusOf(path).st_ino;

        DocumentBackups backups(path, BackupPolicy{},
                                otherFileSystem ? elsewhere.path() : folder + "/backups");
        save(path, "second", &backups);

        QVERIFY2(backups.error().isEmpty(), qPrintable(backups.error()));
        const QList<BackupFile> kept = backups.files();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fileBytes(kept[0].path), first);
        QVERIFY(statusOf(kept[0].path).st_ino != firstInode);
        QCOMPARE(fileMode(kept[0].path), 0600);
        if (!otherFileSystem) QCOMPARE(fileMode(otherName), 0644);
    }

    // Where the document's name is a link that the save replaces rather than follows (another user's),
    // the backup holds the content the document had, not a second name of the link, which points
    // nowhere from the backups' folder when it is relative; and the backup's private mode never reaches
    // the file the link points at. A link the save follows keeps its target's old file as usual.
    void backupThroughALink_data() {
        QTest::addColumn<bool>("othersLink");
        QTest::addColumn<bool>("relative");
        QTest::newRow("own link, followed") << false << true;
        QTest::newRow("another user's relative link") << true << true;
        QTest::newRow("another user's absolute link") << true << false;
    }
    void backupThroughALink() {
        QFETCH(bool, othersLink);
        QFETCH(bool, relative);
        if (othersLink && ::geteuid() != 0) QSKIP("only root can hand a link to another user");
        const QString folder = folders_.next();
        const QString target = folder + "/real.scv";
        const QString link = folder + "/notes.scv";
        save(target, "first", nullptr);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0644) == 0);
        QVERIFY(QFile::link(relative ? QStringLiteral("real.scv") : target, link));
        if (othersLink) QCOMPARE(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
        const QByteArray first = fileBytes(target);

        DocumentBackups backups(link, BackupPolicy{}, folder + "/backups");
        save(link, "second", &backups);

        QVERIFY2(backups.error().isEmpty(), qPrintable(backups.error()));
        const QList<BackupFile> kept = backups.files();
        QCOMPARE(kept.size(), 1);
        QVERIFY(!QFileInfo(kept[0].path).isSymLink());
        QCOMPARE(fileBytes(kept[0].path), first);
        QCOMPARE(fileMode(kept[0].path), 0600);
        QCOMPARE(fileMode(target), 0644);
        QCOMPARE(QFileInfo(link).isSymLink(), !othersLink);
        QVERIFY(savedXml(link).contains(">second<"));
    }

    // The version a save replaced is its newest backup, whatever modification time that file carried:
    // backups are named and ranked by when they were taken, so that a policy keeping one backup keeps
    // it. A name that an older version gave by the modification time is still read, and one in the
    // future does not count as the newest for ever.
    void backupsRankedByWhenTaken_data() {
        QTest::addColumn<QDateTime>("replacedModified");  // invalid: as the save left it
        QTest::addColumn<QString>("olderName");           // a backup an older version left; empty: none
        QTest::newRow("modified long ago")
            << QDateTime(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC) << QString();
        QTest::newRow("modified in the future")
            << QDateTime(QDate(2099, 1, 1), QTime(12, 0), Qt::UTC) << QString();
        QTest::newRow("an older version's name in the future") << QDateTime() << "20990101-120000-000.scv";
    }
    void backupsRankedByWhenTaken() {
        QFETCH(QDateTime, replacedModified);
        QFETCH(QString, olderName);
        const QString folder = folders_.next();
        const QString path = folder + "/notes.scv";
        save(path, "0", nullptr);
        DocumentBackups backups(path, BackupPolicy{1, 0}, folder + "/backups");
        save(path, "1", &backups);
        if (!olderName.isEmpty()) {
            writeFileBytes(backups.folder() + u'/' + olderName, "older");
            // File times advance by the kernel's tick (up to 10 ms), not the clock: within one tick the
            // older backup and the next save's would carry the same change time.
            QTest::qWait(50);
        }
        if (replacedModified.isValid()) setModified(path, replacedModified);
        for (const QByteArray version : {"2", "3"}) {
            const QByteArray replaced = fileBytes(path);
            const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
            save(path, version, &backups);
            const QList<BackupFile> kept = backups.files();
            QCOMPARE(kept.size(), 1);
            QCOMPARE(fileBytes(kept[0].path), replaced);
            QVERIFY(kept[0].saved >= before && kept[0].saved <= QDateTime::currentDateTimeUtc());
        }
    }

    // A save that fails once the backup is made leaves the old file current: a backup of it would
    // stand for a version that was never replaced.
    void failedSaveLeavesNoBackup_data() {
        QTest::addColumn<FileCall>("failing");
        QTest::newRow("rename") << FileCall::Rename;
        QTest::newRow("sync folder") << FileCall::SyncFolder;
    }
    void failedSaveLeavesNoBackup() {
        QFETCH(FileCall, failing);
        const QString folder = folders_.next();
        const QString path = folder + "/notes.scv";
        save(path, "first", nullptr);
        const QByteArray first = fileBytes(path);
        DocumentBackups backups(path, BackupPolicy{}, folder + "/backups");
        FailingFileFaults faults(failing, 1, EIO);
        {
            ScopedFileFaults installed(faults);
            QVERIFY_THROWS_EXCEPTION(DocumentError, save(path, "second", &backups));
        }
        QVERIFY(faults.failed());
        QCOMPARE(fileBytes(path), first);
        QCOMPARE(folderEntries(backups.folder()), QStringList{});
    }

    // Real saves through the rotation: the newest stay, a file the program did not make stays too.
    void savesRotate() {
        const QString folder = folders_.next();
        const QString path = folder + "/notes.scv";
        save(path, "0", nullptr);
        DocumentBackups backups(path, BackupPolicy{3, 0}, folder + "/backups");
        QList<QByteArray> versions;
        for (int save_ = 1; save_ <= 6; ++save_) {
            setModified(path, QDateTime::currentDateTime().addSecs(save_ * 60 - 3600));
            versions.prepend(fileBytes(path));
            save(path, QByteArray::number(save_), &backups);
            if (save_ == 1) writeFileBytes(backups.folder() + "/my notes.txt", "mine");
        }
        QList<QByteArray> kept;
        for (const BackupFile& backup : backups.files()) kept.append(fileBytes(backup.path));
        QCOMPARE(kept, versions.first(3));
        QVERIFY(QFileInfo::exists(backups.folder() + "/my notes.txt"));
    }

    // Nothing that the document keeps enciphered reaches a backup in the clear, compressed or not. The
    // plain row shows that the search would find the text.
    void encryptedBackupsHoldNoPlainText_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("plainTextFound");
        QTest::newRow("plain document") << QString() << true;
        QTest::newRow("encrypted document") << QStringLiteral("Passwort") << false;
    }
    void encryptedBackupsHoldNoPlainText() {
        QFETCH(QString, password);
        QFETCH(bool, plainTextFound);
        const QString folder = folders_.next();
        const QString path = folder + "/secret.scv";
        save(path, Secret + " v1", nullptr, password);
        DocumentBackups backups(path, BackupPolicy{}, folder + "/backups");
        for (const QByteArray version : {" v2", " v3"}) save(path, Secret + version, &backups, password);
        const QList<BackupFile> kept = backups.files();
        QCOMPARE(kept.size(), 2);
        for (const BackupFile& backup : kept) {
            const BackupContent content = BackupContent::read(backup.path, password);
            QVERIFY(content.state == BackupContent::State::Opened);
            QCOMPARE(content.encrypted, !password.isEmpty());
            QCOMPARE(content.records, qsizetype(2));
            const QByteArray raw = fileBytes(backup.path);
            QVERIFY(!raw.contains(Secret));
            QCOMPARE(inflatedContent(backup.path).contains(Secret), plainTextFound);
        }
        if (password.isEmpty()) return;
        for (const QString& other : {QString(), QStringLiteral("wrong")})
            QVERIFY(BackupContent::read(kept.first().path, other).state == BackupContent::State::NeedsPassword);
    }

    void listingSkipsWhatItCannotRead() {
        const QString folder = folders_.next();
        const QString path = folder + "/notes.scv";
        save(path, "first", nullptr);
        DocumentBackups backups(path, BackupPolicy{}, folder + "/backups");
        save(path, "second", &backups);
        writeFileBytes(backups.folder() + "/20240101-000000-000.scv", "damaged");
        const QList<BackupFile> kept = backups.files();
        QCOMPARE(kept.size(), 2);
        QCOMPARE(BackupContent::read(kept[0].path, QString()).records, qsizetype(2));
        QVERIFY(BackupContent::read(kept[1].path, QString()).state == BackupContent::State::Unreadable);
        QCOMPARE(kept[1].size, 7);
    }

    void options_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<SafetyOptions>("expected");
        const SafetyOptions defaults;
        QTest::newRow("no file") << QByteArray() << defaults;
        SafetyOptions all;
        all.recoveryEnabled = false;
        all.recoveryInterval = 45;
        all.backups = {25, 0};
        QTest::newRow("every key")
            << QByteArray("[recovery]\nenabled=false\ninterval=45\n[backups]\nkeepLast=25\nkeepDays=0\n")
            << all;
        QTest::newRow("out of range or not a value")
            << QByteArray("[recovery]\nenabled=perhaps\ninterval=0\n[backups]\nkeepLast=-1\nkeepDays=lots\n")
            << defaults;
        QTest::newRow("not an INI file") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << defaults;
    }
    void options() {
        QFETCH(QByteArray, file);
        QFETCH(SafetyOptions, expected);
        const QString path = folders_.next() + "/safety.ini";
        if (!file.isNull()) writeFileBytes(path, file);
        QCOMPARE(SafetyOptions::read(path), expected);
    }

    void optionsRoundTrip() {
        const QString path = folders_.next() + "/config/scrivora/safety.ini";
        SafetyOptions options;
        options.recoveryEnabled = false;
        options.recoveryInterval = 3600;
        options.backups = {0, 3650};
        QVERIFY(options.write(path));
        QCOMPARE(SafetyOptions::read(path), options);
    }
};

QTEST_GUILESS_MAIN(TestDocumentBackups)

#include "tst_documentbackups.moc"
