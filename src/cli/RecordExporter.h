#pragma once

#include "cli/ExportStaging.h"
#include "cli/RecordReader.h"
#include "cli/SafeFileName.h"
#include "document/NodeList.h"

#include <QHash>
#include <QString>
#include <QStringList>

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
    // Every name is given before anything is written, so that a record's HTML can link to a record
    // whose file comes later.
    void planFiles();
    // The folder of node `index` (the export's root, "", for -1) relative to the root, planned when
    // first needed.
    QString folderOf(int index);
    SafeFileName& namesIn(int index) { return names_[static_cast<size_t>(index + 1)]; }
    void planRecord(size_t index);
    bool writeRecord(const ExportStaging& staging, size_t index);
    QByteArray formatted(const QByteArray& recordBytes, const QString& file) const;
    QString extension() const;

    ExportFormat format_;
    RecordReader reader_;
    std::vector<DocumentNode> nodes_;
    std::vector<QString> folders_;     // by node index + 1; null until planned
    std::vector<SafeFileName> names_;  // the names handed out in each folder, by node index + 1
    QStringList plannedFolders_;       // in the order they are made, parents first
    std::vector<QString> files_;       // by node index: a record's file, empty when it is skipped
    QHash<QString, QString> filesByUid_;  // the files of the records that links may lead to
};

}  // namespace scrivora::cli
