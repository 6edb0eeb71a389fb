/*
 * Plans every folder and file path of an export into folders before anything is written. The
 * constructor walks the snapshot once. Each container gets a folder, and each wanted record gets a
 * file name made unique within its parent's folder. A record's uid is mapped to its file so that
 * links can be resolved later. Folders are planned on demand and memoized, so a record gets a
 * folder only when a node below it asks for one.
 */
#include "exchange/ExportPaths.h"

#include <QDir>
#include <QUrl>

namespace scrivora::exchange {

namespace {

QString joined(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

}  // namespace

ExportPaths::ExportPaths(const std::vector<ExportNode>& nodes, const QString& extension,
                         const WantsFile& wantsFile, const QStringList& reserved)
    : nodes_(nodes), folders_(nodes.size() + 1), names_(nodes.size() + 1), files_(nodes.size()) {
    // Slot 0 stands for the export's root; a non-null empty value there ends planFolder()'s
    // recursion.
    folders_.front() = QStringLiteral("");
    // Reserved names are taken in the root's namespace before any node is named, so no node can
    // get one of them.
    for (const QString& name : reserved) namesIn(-1).unique(name);
    for (size_t index = 0; index < nodes.size(); ++index) {
        const ExportNode& node = nodes[index];
        if (!node.isRecord) {
            planFolder(static_cast<int>(index));  // empty containers show in the export too
        } else if (wantsFile(node)) {
            files_[index] = joined(planFolder(node.parent), namesIn(node.parent).unique(node.title, extension));
            if (!node.uid.isEmpty()) filesByUid_.insert(node.uid, files_[index]);
        }
    }
}

// The recursion reaches the parent first, so folders() lists every parent before its children.
QString ExportPaths::planFolder(int index) {
    QString& folder = folders_[static_cast<size_t>(index + 1)];
    if (!folder.isNull()) return folder;
    const ExportNode& node = nodes_[static_cast<size_t>(index)];
    folder = joined(planFolder(node.parent), namesIn(node.parent).unique(node.title));
    plannedFolders_ << folder;
    return folder;
}

QString ExportPaths::folderOf(size_t index) const {
    return folders_[static_cast<size_t>(nodes_[index].parent + 1)];
}

// Both ends get a leading slash so that QDir treats them as absolute under one common root; for
// example, from "A" to "B/x.html" gives "../B/x.html".
QString ExportPaths::relativeHref(const QString& fromFolder, const QString& target) {
    const QDir from(u'/' + fromFolder);
    QString path = from.relativeFilePath(u'/' + target);
    // "a: b.html" would read as an address of the scheme "a".
    if (path.section(u'/', 0, 0).contains(u':')) path.prepend(QLatin1String("./"));
    QUrl url;
    url.setPath(path);
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace scrivora::exchange
