/*
 * Converts a drop's URLs to local paths and picks the document to open from the first path alone.
 */
#include "editor/DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace scrivora {

namespace {

constexpr int MaxDroppedNameLength = 4096;

}  // namespace

QStringList DroppedFiles::localFiles(const QMimeData& data) {
    QStringList fileNames;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) fileNames << url.toLocalFile();
    return fileNames;
}

QString DroppedFiles::documentToOpen(const QStringList& fileNames) {
    if (fileNames.isEmpty()) return {};
    // The trimmed name is tested, but the cut, untrimmed name is returned; "x.SCV" opens nothing.
    const QString dropped = fileNames.first().left(MaxDroppedNameLength);
    return dropped.trimmed().endsWith(QStringLiteral(".scv"), Qt::CaseSensitive) ? dropped : QString();
}

}  // namespace scrivora
