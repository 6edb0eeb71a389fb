/*
 * Keeps each recovery copy as up to three files named by its key in one folder: the copy, a JSON
 * description and, when given, the base version. write makes the folder private and writes the
 * base (or removes an old one), then the copy, then the description, each atomically. find
 * rebuilds a RecoveryCopy from the description and only succeeds when the copy file is there too
 * and the time parses. list runs find for every description and sorts the results; copiesOf
 * filters that list by canonical path; remove deletes the description before the other files.
 */
#include "safety/RecoveryStore.h"

#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "safety/DocumentKey.h"
#include "safety/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>

#include <cerrno>

#include <signal.h>

namespace scrivora {

namespace {

const char* const CopySuffix = ".scv";
const char* const AboutSuffix = ".json";
// This also ends in the copy suffix, but list looks only for the description suffix, so neither a
// copy nor a base is ever taken for an entry of its own.
const char* const BaseSuffix = ".base.scv";

// Holds the fields find reads back. The time is written as ISO with milliseconds from a UTC value,
// so find's parse gives the same instant, and startedFrom goes through FileIdentity::toJson so
// that fromJson can restore it.
QByteArray aboutText(const RecoveryCopy& copy) {
    const QJsonObject about{{QStringLiteral("path"), copy.documentPath},
                            {QStringLiteral("written"), copy.written.toString(Qt::ISODateWithMs)},
                            {QStringLiteral("startedFrom"), copy.startedFrom.toJson()},
                            {QStringLiteral("writer"), copy.writer}};
    return QJsonDocument(about).toJson();
}

}  // namespace

QString RecoveryStore::defaultFolder() {
    return UserFolders::state() + QStringLiteral("/recovery");
}

// A process number alone could come back after a restart and replace a copy a crash left.
QString RecoveryStore::keyOf(const QString& documentPath) {
    // Gives "<DocumentKey>-<pid>-<8 hex digits>": the random 32-bit number is padded with zeros to
    // 8 digits, so 0x1f becomes "0000001f".
    return QStringLiteral("%1-%2-%3")
        .arg(DocumentKey::of(documentPath))
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

QString RecoveryStore::newDocumentKey() {
    // The UTC time to the second, as yyyyMMdd-HHmmss, plus the random part; no path enters the
    // key, so two unsaved documents opened in the same second still get different keys.
    return QStringLiteral("new-%1-%2")
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")))
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// The copy first: a copy without its description is never offered, while a description without its
// copy could not be.
RecoveryCopy RecoveryStore::write(const QString& key, const QString& documentPath,
                                  const FileIdentity& startedFrom, QByteArrayView bytes,
                                  QByteArrayView baseBytes) const {
    QString whyNot;
    if (!UserFolders::makePrivate(folder_, &whyNot))
        throw DocumentError(DocumentError::Kind::WriteFailed, whyNot);
    // The path is stored canonical so copiesOf can compare it with a canonical path; baseFile is
    // named only when base bytes are given.
    const RecoveryCopy copy{key,
                            filePath(key, CopySuffix),
                            documentPath.isEmpty() ? QString() : DocumentKey::canonicalPath(documentPath),
                            QDateTime::currentDateTimeUtc(),
                            startedFrom,
                            baseBytes.isEmpty() ? QString() : filePath(key, BaseSuffix),
                            QCoreApplication::applicationPid()};
    // An older base under the same key is removed, because find pairs a copy with whatever base
    // file exists.
    if (baseBytes.isEmpty())
        QFile::remove(filePath(key, BaseSuffix));
    else
        writeFileAtomically(copy.baseFile, baseBytes, {.privateFile = true});
    writeFileAtomically(copy.file, bytes, {.privateFile = true});
    writeFileAtomically(filePath(key, AboutSuffix), aboutText(copy), {.privateFile = true});
    return copy;
}

std::optional<RecoveryCopy> RecoveryStore::find(const QString& key) const {
    QFile aboutFile(filePath(key, AboutSuffix));
    const QString copyFile = filePath(key, CopySuffix);
    // A description without its copy, or a copy without a description, gives nothing.
    if (!aboutFile.open(QIODevice::ReadOnly) || !QFile::exists(copyFile)) return std::nullopt;
    const QJsonObject about = QJsonDocument::fromJson(aboutFile.readAll()).object();
    const QDateTime written =
        QDateTime::fromString(about.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    // Unparsable JSON gives an empty object, so its missing time lands here too, and such a
    // description is never offered.
    if (!written.isValid()) return std::nullopt;
    // Whether a base exists is judged by the file alone, not by the description.
    const QString baseFile = filePath(key, BaseSuffix);
    return RecoveryCopy{key,
                        copyFile,
                        about.value(QStringLiteral("path")).toString(),
                        written.toUTC(),
                        FileIdentity::fromJson(about.value(QStringLiteral("startedFrom")).toObject()),
                        QFile::exists(baseFile) ? baseFile : QString(),
                        about.value(QStringLiteral("writer")).toInteger()};
}

// A process number taken over by another program after a crash looks alive: the copy then waits for
// that program to end, which loses nothing.
bool RecoveryCopy::isKeptByAnotherProcess() const {
    // A writer of 0, as find gives when the description has none, or the own process never counts
    // as another process.
    if (writer <= 0 || writer == QCoreApplication::applicationPid()) return false;
    // Signal 0 checks only that the process exists; EPERM means it exists but belongs to another
    // user.
    return ::kill(static_cast<pid_t>(writer), 0) == 0 || errno == EPERM;
}

QByteArray RecoveryStore::read(const RecoveryCopy& copy) const {
    return readWholeFile(copy.file);
}

QList<RecoveryCopy> RecoveryStore::list() const {
    QList<RecoveryCopy> copies;
    // Only descriptions are listed; each key is the name without ".json", so "k.json" gives "k".
    const QStringList names = QDir(folder_).entryList({u'*' + QLatin1String(AboutSuffix)}, QDir::Files);
    for (const QString& name : names)
        if (std::optional<RecoveryCopy> copy = find(name.chopped(qsizetype(qstrlen(AboutSuffix)))))
            copies.append(*copy);
    // Ordered by time written, newest first.
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.written > b.written; });
    return copies;
}

QList<RecoveryCopy> RecoveryStore::copiesOf(const QString& documentPath) const {
    // Copies of documents never saved have an empty path and never match here.
    const QString path = DocumentKey::canonicalPath(documentPath);
    QList<RecoveryCopy> copies = list();
    copies.removeIf([&path](const RecoveryCopy& copy) { return copy.documentPath != path; });
    return copies;
}

// The description first, so that what is left after a failure is never offered.
void RecoveryStore::remove(const QString& key) const {
    QFile::remove(filePath(key, AboutSuffix));
    QFile::remove(filePath(key, CopySuffix));
    QFile::remove(filePath(key, BaseSuffix));
}

QString RecoveryStore::filePath(const QString& key, const char* suffix) const {
    return QDir(folder_).filePath(key + QLatin1String(suffix));
}

}  // namespace scrivora
