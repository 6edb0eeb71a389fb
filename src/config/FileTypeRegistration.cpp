#include "config/FileTypeRegistration.h"

#include "config/MimeAppsList.h"
#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "localization/Messages.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace scrivora {

namespace {

// The files an installed program ships (its desktop entry, MIME package and icon), built into it so that
// a copy run from any folder registers the same type.
QByteArray resource(const QString& name) {
    QFile file(QStringLiteral(":/desktop/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Exec key's quoting: a path with blanks or reserved characters goes in double quotes with `"`, "`",
// "$" and "\" escaped; the desktop file's own escaping then doubles every backslash again. A "%" is
// doubled everywhere, since "%f" and its kind are the launcher's to expand, quoted or not.
QString execArgument(const QString& path) {
    static const QString reserved = QStringLiteral(" \"'\\><~|&;$*?#()`=%");
    QString argument = path;
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (std::none_of(path.begin(), path.end(), [](QChar ch) { return reserved.contains(ch); }))
        return argument;
    QString quoted;
    for (QChar ch : argument) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') ||
            ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += ch;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A desktop entry is one key a line: a line break in the path would end the Exec key there and start a
// key of the path's choosing. Control characters are refused before anything is written.
void checkExecutablePath(const QString& path) {
    if (std::any_of(path.begin(), path.end(),
                    [](QChar ch) { return VisibleText::actsOnDisplay(ch.unicode()); }))
        throw RegistrationError(Messages::text(QStringLiteral("sRegistrationPathRefused")) +
                                QLatin1Char('"') + VisibleText::ofLine(path) + QStringLiteral("\"."));
}

void writeFile(const QString& fileName, const QByteArray& bytes) {
    try {
        const QString folder = QFileInfo(fileName).absolutePath();
        if (!QDir().mkpath(folder))
            throw RegistrationError(QStringLiteral("%1: the folder cannot be created").arg(folder));
        writeFileAtomically(fileName, bytes);
    } catch (const DocumentError& error) {
        throw RegistrationError(error.reason());
    }
}

// Unregistering never fails: a file it cannot put back is passed over, as one it cannot remove.
void writeFileIfPossible(const QString& fileName, const QByteArray& bytes) {
    try {
        writeFile(fileName, bytes);
    } catch (const RegistrationError&) {
        return;
    }
}

std::optional<QByteArray> readBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

QString readText(const QString& fileName) {
    return QString::fromUtf8(readBytes(fileName).value_or(QByteArray()));
}

// The caches are the desktop's affair and may take long to rebuild: the tools run on their own, and the
// dialog goes on at once.
void startIfPresent(const QString& program, const QStringList& arguments) {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) return;
    QProcess tool;
    tool.setProgram(found);
    tool.setArguments(arguments);
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.startDetached();
}

QString homeFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : QDir::home().filePath(fallback);
}

}  // namespace

RegistrationError::RegistrationError(const QString& text)
    : std::runtime_error(text.toStdString()), text_(text) {}

FileTypeRegistration::FileTypeRegistration(const QString& dataHome, const QString& configHome,
                                           const QString& executable)
    : dataHome_(dataHome), configHome_(configHome), executable_(executable) {}

FileTypeRegistration FileTypeRegistration::forCurrentUser() {
    return FileTypeRegistration(homeFolder("XDG_DATA_HOME", QStringLiteral(".local/share")),
                                homeFolder("XDG_CONFIG_HOME", QStringLiteral(".config")),
                                QCoreApplication::applicationFilePath());
}

QString FileTypeRegistration::mimePackagePath() const {
    return dataHome_ + QStringLiteral("/mime/packages/scrivora.xml");
}

QString FileTypeRegistration::desktopEntryPath() const {
    return dataHome_ + QStringLiteral("/applications/") + desktopEntryName();
}

QString FileTypeRegistration::iconPath() const {
    return dataHome_ + QStringLiteral("/icons/hicolor/scalable/apps/scrivora.svg");
}

QString FileTypeRegistration::mimeAppsPath() const {
    return configHome_ + QStringLiteral("/mimeapps.list");
}

// The installed entry runs "scrivora" from the PATH, for opening a file and for its actions alike; the
// registered one runs this very executable.
QString FileTypeRegistration::desktopEntry() const {
    QString entry = QString::fromUtf8(resource(QStringLiteral("scrivora.desktop")));
    return entry.replace(QStringLiteral("\nExec=scrivora "),
                         QStringLiteral("\nExec=") + execArgument(executable_) + QLatin1Char(' '));
}

QString FileTypeRegistration::recordPath() const {
    return configHome_ + QStringLiteral("/scrivora/registration.json");
}

RegistrationRecord FileTypeRegistration::record() const {
    return RegistrationRecord::fromJson(readBytes(recordPath()).value_or(QByteArray()));
}

bool FileTypeRegistration::isRegistered() const {
    return !record().isEmpty();
}

void FileTypeRegistration::registerFileType() const {
    checkExecutablePath(executable_);
    RegistrationRecord kept = record();
    installFile(kept, mimePackagePath(), resource(QStringLiteral("scrivora-mime.xml")));
    installFile(kept, desktopEntryPath(), desktopEntry().toUtf8());
    installFile(kept, iconPath(), resource(QStringLiteral("scrivora.svg")));
    becomeDefaultHandler(kept);
    refreshCaches();
}

// The record learns of a file before it is written, so that it never lacks one; a file that no longer
// holds what was written is not taken back. What the file held before the first registration is kept.
void FileTypeRegistration::installFile(RegistrationRecord& kept, const QString& path,
                                       const QByteArray& bytes) const {
    const std::optional<QByteArray> current = readBytes(path);
    const auto known = kept.files.constFind(path);
    const bool writtenBefore = known != kept.files.constEnd() && current &&
                               RegistrationRecord::digest(*current) == known->writtenDigest;
    kept.files.insert(path, {RegistrationRecord::digest(bytes), writtenBefore ? known->previous : current});
    writeFile(recordPath(), kept.toJson());
    writeFile(path, bytes);
}

void FileTypeRegistration::becomeDefaultHandler(RegistrationRecord& kept) const {
    MimeAppsList list(readText(mimeAppsPath()));
    const QString current = list.defaultFor(mimeType());
    if (!kept.previousDefault || current != ownDefault()) kept.previousDefault = current;
    writeFile(recordPath(), kept.toJson());
    list.setDefault(mimeType(), ownDefault());
    writeFile(mimeAppsPath(), list.text().toUtf8());
}

void FileTypeRegistration::unregisterFileType() const {
    const RegistrationRecord kept = record();
    if (kept.isEmpty()) return;
    for (auto file = kept.files.begin(); file != kept.files.end(); ++file) takeBackFile(file.key(), *file);
    if (kept.previousDefault) takeBackDefaultHandler(*kept.previousDefault);
    QFile::remove(recordPath());
    refreshCaches();
}

// Passed over when the file was changed since (an installation wrote its own) or cannot be written.
void FileTypeRegistration::takeBackFile(const QString& path, const RecordedFile& file) const {
    const std::optional<QByteArray> current = readBytes(path);
    if (!current || RegistrationRecord::digest(*current) != file.writtenDigest) return;
    if (file.previous)
        writeFileIfPossible(path, *file.previous);
    else
        QFile::remove(path);
}

// Another program made the default handler since stays so.
void FileTypeRegistration::takeBackDefaultHandler(const QString& previous) const {
    MimeAppsList list(readText(mimeAppsPath()));
    if (list.defaultFor(mimeType()) != ownDefault()) return;
    if (previous.isEmpty())
        list.removeDefault(mimeType());
    else
        list.setDefault(mimeType(), previous);
    writeFileIfPossible(mimeAppsPath(), list.text().toUtf8());
}

void FileTypeRegistration::refreshCaches() const {
    if (QFileInfo::exists(dataHome_ + QStringLiteral("/mime")))
        startIfPresent(QStringLiteral("update-mime-database"), {dataHome_ + QStringLiteral("/mime")});
    if (QFileInfo::exists(dataHome_ + QStringLiteral("/applications")))
        startIfPresent(QStringLiteral("update-desktop-database"),
                       {dataHome_ + QStringLiteral("/applications")});
}

}  // namespace scrivora
