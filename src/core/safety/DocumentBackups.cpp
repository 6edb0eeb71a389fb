#include "safety/DocumentBackups.h"

#include "document/DocumentError.h"
#include "safety/BackupContent.h"
#include "safety/DocumentKey.h"
#include "safety/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

namespace scrivora {

namespace {

const QString TimeFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");

QString systemReason(const QString& path) {
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

// The file systems cannot share the file, or this one has no hard links.
bool needsCopy(int error) {
    return error == EXDEV || error == EPERM || error == EMLINK || error == EOPNOTSUPP;
}

// The time a backup's name gives; invalid for names that are not a backup's.
QDateTime timeOfName(const QString& name, const QString& suffix) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{8}-\\d{6}-\\d{3})(-\\d+)?$"));
    if (!name.endsWith(suffix)) return {};
    const QRegularExpressionMatch match = pattern.match(name.chopped(suffix.size()));
    if (!match.hasMatch()) return {};
    QDateTime time = QDateTime::fromString(match.captured(1), TimeFormat);
    time.setTimeSpec(Qt::UTC);
    return time;
}

std::optional<qsizetype> recordCount(const QString& path, const QString& password) {
    BackupContent backup = BackupContent::read(path, password);
    backup.releaseText();
    if (backup.state != BackupContent::State::Opened) return std::nullopt;
    return backup.records;
}

}  // namespace

DocumentBackups::DocumentBackups(const QString& documentPath, const BackupPolicy& policy, const QString& root)
    : folder_(QDir(root).filePath(DocumentKey::of(documentPath))), policy_(policy) {
    const QString suffix = QFileInfo(documentPath).suffix();
    if (!suffix.isEmpty()) suffix_ = u'.' + suffix;
}

QString DocumentBackups::defaultRoot() {
    return UserFolders::state() + QStringLiteral("/backups");
}

std::optional<BackupFile> DocumentBackups::newestReadable(const QString& password) const {
    for (BackupFile backup : files()) {
        backup.records = recordCount(backup.path, password);
        if (backup.records) return backup;
    }
    return std::nullopt;
}

void DocumentBackups::beforeReplace(const QString& oldFile) noexcept {
    pending_.clear();
    error_.clear();
    if (!policy_.keepsAny()) return;
    try {
        keep(oldFile);
    } catch (const DocumentError& error) {
        error_ = error.reason();
    } catch (const std::exception& error) {
        error_ = QString::fromLocal8Bit(error.what());
    }
}

// The backup's mode becomes private only once the document has its new file: before, the old file was
// still the document, whose mode is the user's choice.
void DocumentBackups::afterReplace(bool replaced) noexcept {
    if (pending_.isEmpty()) return;
    const QByteArray backup = QFile::encodeName(pending_);
    if (!replaced) {
        ::unlink(backup.constData());
        return;
    }
    if (linked_) ::chmod(backup.constData(), 0600);
    rotate();
}

void DocumentBackups::keep(const QString& oldFile) {
    QString whyNot;
    if (!UserFolders::makePrivate(folder_, &whyNot))
        throw DocumentError(DocumentError::Kind::WriteFailed, whyNot);
    const QByteArray old = QFile::encodeName(oldFile);
    // The name itself, not what it leads to: a link that the save replaces rather than follows is no
    // file to give a second name, and a mode set through it would reach the file it points at.
    struct stat status {};
    if (::lstat(old.constData(), &status) != 0)
        throw DocumentError(DocumentError::Kind::Unreadable, systemReason(oldFile));
    const QString backup = unusedName(QDateTime::currentDateTimeUtc());
    // A file that has other names of the user's gets a copy: the backup's private mode must not reach them.
    const bool soleName = S_ISREG(status.st_mode) && status.st_nlink == 1;
    linked_ = soleName && ::link(old.constData(), QFile::encodeName(backup).constData()) == 0;
    if (!linked_) {
        if (soleName && !needsCopy(errno))
            throw DocumentError(DocumentError::Kind::WriteFailed, systemReason(backup));
        // Read through a link: the content the document had.
        writeFileAtomically(backup, readWholeFile(oldFile), {.privateFile = true});
    }
    pending_ = backup;
}

QString DocumentBackups::unusedName(const QDateTime& taken) const {
    const QString stem = QDir(folder_).filePath(taken.toString(TimeFormat));
    QString name = stem + suffix_;
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = stem + u'-' + QString::number(number) + suffix_;
    return name;
}

// Files of other names in the folder are not the program's and stay.
QList<BackupFile> DocumentBackups::files() const {
    QList<BackupFile> backups;
    for (const QString& name : QDir(folder_).entryList(QDir::Files)) {
        const QDateTime named = timeOfName(name, suffix_);
        if (!named.isValid()) continue;
        const QFileInfo file(QDir(folder_).filePath(name));
        // Older versions named a backup by the replaced file's modification time, which may lie in the
        // future; no backup was taken after its file last changed.
        const QDateTime taken = std::min(named, file.metadataChangeTime().toUTC());
        backups.append({file.filePath(), taken, file.size(), std::nullopt});
    }
    // File times advance by the kernel's tick: the backup this save just took may tie with the one
    // before it, and must still rank as the newest, or rotation would keep the older one beside it.
    std::sort(backups.begin(), backups.end(), [this](const BackupFile& a, const BackupFile& b) {
        if (a.saved != b.saved) return a.saved > b.saved;
        return a.path == pending_ && b.path != pending_;
    });
    return backups;
}

void DocumentBackups::rotate() const {
    const QList<BackupFile> backups = files();
    QList<QDateTime> times;
    for (const BackupFile& backup : backups) times.append(backup.saved);
    // The version this save replaced stays whatever the clock says: one set back ranks it below older ones.
    for (const qsizetype index : BackupRotation(policy_, QDateTime::currentDateTime()).expired(times))
        if (backups[index].path != pending_) QFile::remove(backups[index].path);
}

}  // namespace scrivora
