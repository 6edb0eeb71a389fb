/*
 * Finds the program's folders under the XDG variables, falling back to paths below the home
 * folder, and creates folders that only their owner can enter. makePrivate makes each level of the
 * path with mode 0700, then checks that the result is a folder and sets its mode.
 */
#include "safety/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace scrivora {

namespace {

const QString ProgramFolder = QStringLiteral("scrivora");

// A relative value counts as unset: XDG_STATE_HOME="rel/dir" gives ~/.local/state/scrivora.
// cleanPath drops doubled and trailing slashes.
QString xdgFolder(const char* variable, const QString& defaultBelowHome) {
    const QString value = qEnvironmentVariable(variable);
    const QString base = QDir::isAbsolutePath(value) ? value : QDir::home().filePath(defaultBelowHome);
    return QDir::cleanPath(base + u'/' + ProgramFolder);
}

// Reads errno, so it has to be called before anything else can change it.
bool fail(QString* whyNot, const QString& folder) {
    if (whyNot) *whyNot = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

}  // namespace

QString UserFolders::state() {
    return xdgFolder("XDG_STATE_HOME", QStringLiteral(".local/state"));
}

QString UserFolders::config() {
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString UserFolders::data() {
    return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString UserFolders::runtime() {
    const QString value = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A runtime folder that does not exist also falls back to the state folder.
    if (!QDir::isAbsolutePath(value) || !QFileInfo(value).isDir()) return state();
    return QDir::cleanPath(value + u'/' + ProgramFolder);
}

// Level by level, so that a folder made here is never readable by others, not even for a moment.
bool UserFolders::makePrivate(const QString& folder, QString* whyNot) {
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    QString level;
    // For "/home/u/x" the levels are "/home", "/home/u" and "/home/u/x". EEXIST is accepted, and
    // levels that were there already keep their mode.
    for (const QString& part : clean.split(u'/', Qt::SkipEmptyParts)) {
        level += u'/' + part;
        if (::mkdir(QFile::encodeName(level).constData(), 0700) != 0 && errno != EEXIST)
            return fail(whyNot, level);
    }
    // EEXIST is also reported for a plain file at the path, so the result is checked to be a
    // folder.
    if (!QFileInfo(clean).isDir()) {
        errno = ENOTDIR;
        return fail(whyNot, clean);
    }
    // Only the last level is set to 0700; the parents are left as they are.
    if (::chmod(QFile::encodeName(clean).constData(), 0700) != 0) return fail(whyNot, clean);
    return true;
}

}  // namespace scrivora
