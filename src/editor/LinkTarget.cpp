#include "editor/LinkTarget.h"

#include "document/LinkScheme.h"
#include "text/VisibleText.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>

#include <algorithm>

namespace scrivora {

namespace {

// Launchers, scripts and programs by their names: what a file manager or a desktop handler would run,
// or hand to an interpreter, when asked to open them.
bool hasRunnableSuffix(const QFileInfo& file) {
    static const QStringList suffixes = {
        QStringLiteral("desktop"),    QStringLiteral("sh"),      QStringLiteral("bash"),
        QStringLiteral("zsh"),        QStringLiteral("csh"),     QStringLiteral("ksh"),
        QStringLiteral("fish"),       QStringLiteral("command"), QStringLiteral("py"),
        QStringLiteral("pyw"),        QStringLiteral("pl"),      QStringLiteral("rb"),
        QStringLiteral("php"),        QStringLiteral("js"),      QStringLiteral("jar"),
        QStringLiteral("exe"),        QStringLiteral("com"),     QStringLiteral("bat"),
        QStringLiteral("cmd"),        QStringLiteral("ps1"),     QStringLiteral("vbs"),
        QStringLiteral("msi"),        QStringLiteral("run"),     QStringLiteral("bin"),
        QStringLiteral("appimage"),   QStringLiteral("deb"),     QStringLiteral("rpm"),
        QStringLiteral("flatpakref"), QStringLiteral("snap"),
    };
    return suffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

// The same by content, for a file whose name says nothing (a script with "#!" and no suffix).
bool hasRunnableType(const QFileInfo& file) {
    static const QStringList types = {
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/java-archive"),
        QStringLiteral("application/vnd.appimage"),
        QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-perl"),
        QStringLiteral("application/x-ruby"),
        QStringLiteral("application/x-php"),
        QStringLiteral("application/javascript"),
    };
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    return std::any_of(types.begin(), types.end(), [&](const QString& name) { return type.inherits(name); });
}

// Anything but a folder or a plain document: a program, a script, a launcher, a device or a pipe. A
// symbolic link counts by its own name and by its target's.
bool isRunnable(const QFileInfo& file) {
    if (file.isDir()) return false;
    if (!file.isFile() || file.isExecutable()) return true;
    const QFileInfo target(file.canonicalFilePath());
    return hasRunnableSuffix(file) || hasRunnableSuffix(target) || hasRunnableType(target);
}

}  // namespace

LinkTarget::LinkTarget(const QUrl& url) : url_(url) {
    if (!url.isValid() || url.isEmpty()) return;
    const LinkScheme::Kind kind = LinkScheme::of(url);
    switch (kind) {
        case LinkScheme::Kind::Web:
        case LinkScheme::Kind::Mail:
            handling_ = Handling::Open;
            return;
        case LinkScheme::Kind::Other:
            handling_ = Handling::AskThenOpen;
            return;
        case LinkScheme::Kind::Record:
            handling_ = Handling::Record;
            return;
        case LinkScheme::Kind::LocalFile:
            localPath_ = url.toLocalFile();
            break;
        case LinkScheme::Kind::Path:
            localPath_ = url.path();
            break;
    }
    // A relative path names no file before it is known relative to what.
    const QFileInfo file(localPath_);
    if (!QDir::isAbsolutePath(localPath_) || !file.exists()) return;
    if (isRunnable(file))
        handling_ = Handling::AskThenShowFile;
    else
        handling_ = kind == LinkScheme::Kind::LocalFile ? Handling::Open : Handling::AskThenOpen;
}

QUrl LinkTarget::desktopUrl() const {
    if (localPath_.isEmpty()) return url_;
    if (handling_ == Handling::AskThenShowFile)
        return QUrl::fromLocalFile(QFileInfo(localPath_).absolutePath());
    return QUrl::fromLocalFile(localPath_);
}

QString LinkTarget::shownTarget(const QUrl& url) {
    const LinkScheme::Kind kind = LinkScheme::of(url);
    const bool local = kind == LinkScheme::Kind::LocalFile || kind == LinkScheme::Kind::Path;
    return VisibleText::ofLine(local ? url.toString(QUrl::PreferLocalFile) : url.toString());
}

}  // namespace scrivora
