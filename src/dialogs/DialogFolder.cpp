/*
 * Picks the starting folder by falling back in turn through three candidates; the first that
 * applies wins.
 */
#include "dialogs/DialogFolder.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace scrivora {

QString DialogFolder::initial(const QString& programFolder, const QString& documentFile) {
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable()) return programFolder;
    // An empty documentFile means no document is open; absolutePath drops the file name and keeps
    // its folder.
    if (!documentFile.isEmpty()) return QFileInfo(documentFile).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace scrivora
