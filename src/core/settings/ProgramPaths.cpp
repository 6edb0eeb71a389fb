#include "settings/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace scrivora {

namespace {

std::optional<ProgramPaths>& chosenPaths() {
    static std::optional<ProgramPaths> paths;
    return paths;
}

QString existingFileIn(const QStringList& folders, const QString& name) {
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.isFile()) return file.filePath();
    }
    return QString();
}

QString latinLowerCase(QString text) {
    for (QChar& ch : text)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ch = QChar(ch.unicode() + ('a' - 'A'));
    return text;
}

// The settings dialog stores a language as its list shows it ("English"), while the file is
// "english.lng": on a file system that tells letter cases apart the Latin letters are matched without
// regard to case, as the Windows program's file system did.
QString fileInFolderIgnoringCase(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile()) return dir.filePath(name);
    const QString wanted = latinLowerCase(name);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (latinLowerCase(entry) == wanted) return dir.filePath(entry);
    return QString();
}

QStringList subfolders(const ProgramPaths& paths, const QString& name) {
    QStringList folders{QDir(paths.executableFolder).filePath(name)};
    if (!paths.installedDataFolder.isEmpty()) folders << QDir(paths.installedDataFolder).filePath(name);
    return folders;
}

}  // namespace

ProgramPaths ProgramPaths::forRunningProgram() {
    const QString executable = QCoreApplication::applicationDirPath();
    return {executable, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            QDir::cleanPath(executable + QStringLiteral("/../share/scrivora"))};
}

const ProgramPaths& ProgramPaths::current() {
    if (!chosenPaths()) chosenPaths() = forRunningProgram();
    return *chosenPaths();
}

void ProgramPaths::setCurrent(const ProgramPaths& paths) {
    chosenPaths() = paths;
}

QString ProgramPaths::settingsFile() const {
    const QString besideExecutable = QDir(executableFolder).filePath(QStringLiteral("settings.xml"));
    if (QFileInfo::exists(besideExecutable) || QFileInfo(executableFolder).isWritable() ||
        userConfigFolder.isEmpty())
        return besideExecutable;
    return QDir(userConfigFolder).filePath(QStringLiteral("settings.xml"));
}

QStringList ProgramPaths::localeFolders() const {
    return subfolders(*this, QStringLiteral("locale"));
}

// The name comes from settings.xml, which may have been handed over with a copy of the program: a
// path in it ("../../x", "/home/u/x") would load any file that ends in ".lng" as the language.
QString ProgramPaths::languageFile(const QString& lang) const {
    if (lang.contains(u'/')) return QString();
    for (const QString& folder : localeFolders()) {
        const QString found = fileInFolderIgnoringCase(folder, lang + QStringLiteral(".lng"));
        if (!found.isEmpty()) return found;
    }
    return QString();
}

QString ProgramPaths::manualFile(const QString& name) const {
    return existingFileIn(subfolders(*this, QStringLiteral("manual")), name);
}

}  // namespace scrivora
