#pragma once

#include "cli/ExportStaging.h"
#include "cli/RecordReader.h"
#include "cli/SafeFileName.h"
#include "document/NodeList.h"

#include <QString>

#include <vector>

namespace scrivora::cli {

enum class ExportFormat { Text, Rtf, Html };

// Writes every record of a document as one file, in folders that mirror the tree.
class RecordExporter {
public:
    RecordExporter(const XmlDocument& document, ExportFormat format, const QString& recordPassword);

    // Returns how many records were written; records that cannot be read are skipped with a note on
    // standard error. `folder` must not exist yet or be empty; it appears only once it is complete.
    // Throws CliError(WriteFailure) when a folder or file cannot be written; `folder` is then untouched.
    int exportTo(const QString& folder, ExportStaging::Privacy privacy);

private:
    // The folder of node `index` (the export's root for -1), made when first needed.
    QString folderOf(int index);
    SafeFileName& namesIn(int index) { return names_[static_cast<size_t>(index + 1)]; }
    bool exportRecord(size_t index);
    QByteArray formatted(const QByteArray& recordBytes) const;
    QString extension() const;

    ExportFormat format_;
    RecordReader reader_;
    std::vector<DocumentNode> nodes_;
    std::vector<QString> folders_;     // by node index + 1; empty until made
    std::vector<SafeFileName> names_;  // the names handed out in each folder, by node index + 1
    ExportStaging* staging_ = nullptr;  // during exportTo()
};

}  // namespace scrivora::cli
