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

QString readText(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void runIfPresent(const QString& program, const QStringList& arguments) {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) return;
    QProcess process;
    process.start(found, arguments);
    process.waitForFinished(30000);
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

// The installed entry runs "scrivora" from the PATH; the registered one runs this very executable.
QString FileTypeRegistration::desktopEntry() const {
    QString entry = QString::fromUtf8(resource(QStringLiteral("scrivora.desktop")));
    return entry.replace(QStringLiteral("\nExec=scrivora %f\n"),
                         QStringLiteral("\nExec=%1 %f\n").arg(execArgument(executable_)));
}

bool FileTypeRegistration::isRegistered() const {
    QString handler = MimeAppsList(readText(mimeAppsPath())).defaultFor(mimeType());
    if (handler.endsWith(QLatin1Char(';'))) handler.chop(1);
    return handler == desktopEntryName() && QFileInfo::exists(desktopEntryPath());
}

void FileTypeRegistration::registerFileType() const {
    checkExecutablePath(executable_);
    writeFile(mimePackagePath(), resource(QStringLiteral("scrivora-mime.xml")));
    writeFile(desktopEntryPath(), desktopEntry().toUtf8());
    writeFile(iconPath(), resource(QStringLiteral("scrivora.svg")));
    MimeAppsList list(readText(mimeAppsPath()));
    list.setDefault(mimeType(), desktopEntryName());
    writeFile(mimeAppsPath(), list.text().toUtf8());
    refreshCaches();
}

void FileTypeRegistration::unregisterFileType() const {
    for (const QString& path : {mimePackagePath(), desktopEntryPath(), iconPath()}) QFile::remove(path);
    const QString before = readText(mimeAppsPath());
    MimeAppsList list(before);
    list.removeDefault(mimeType(), desktopEntryName());
    if (list.text() != before) {
        try {
            writeFile(mimeAppsPath(), list.text().toUtf8());
        } catch (const RegistrationError&) {
            // Passed over, as a key that cannot be deleted is.
        }
    }
    refreshCaches();
}

void FileTypeRegistration::refreshCaches() const {
    if (QFileInfo::exists(dataHome_ + QStringLiteral("/mime")))
        runIfPresent(QStringLiteral("update-mime-database"), {dataHome_ + QStringLiteral("/mime")});
    if (QFileInfo::exists(dataHome_ + QStringLiteral("/applications")))
        runIfPresent(QStringLiteral("update-desktop-database"),
                     {dataHome_ + QStringLiteral("/applications")});
}

}  // namespace scrivora
