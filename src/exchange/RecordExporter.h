#pragma once

#include "exchange/ExportNode.h"
#include "exchange/ExportStaging.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace scrivora::exchange {

enum class RecordFileFormat { Text, Rtf, Html };

// Writes every record of a snapshot as one file, in folders that mirror the tree.
class RecordExporter {
public:
    RecordExporter(const std::vector<ExportNode>& nodes, RecordFileFormat format)
        : nodes_(nodes), format_(format) {}

    // Returns how many records were written; encrypted records that no password opened are skipped
    // and named by skipped(). `folder` must not exist yet or be empty; it appears only once it is
    // complete. Throws ExportError when a folder or file cannot be written; `folder` is then untouched.
    int exportTo(const QString& folder, ExportStaging::Privacy privacy);
    // The titles of the records the last export left out.
    const QStringList& skipped() const { return skipped_; }

private:
    QByteArray formatted(const ExportNode& node, const QString& file,
                         const std::function<QString(const QString&)>& fileOfUid) const;
    QString extension() const;

    const std::vector<ExportNode>& nodes_;
    RecordFileFormat format_;
    QStringList skipped_;
};

}  // namespace scrivora::exchange
