#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

namespace scrivora {

// Which dropped files open a document: only the first file of a drop counts, and only when its name
// ends with the exact extension ".scv". The window and the editor both follow this rule, so a document
// opens wherever it is dropped.
class DroppedFiles {
public:
    // The local files a drag carries, in order.
    static QStringList localFiles(const QMimeData& data);
    // The document to open, or an empty text when the drop opens none.
    static QString documentToOpen(const QStringList& fileNames);
};

}  // namespace scrivora
