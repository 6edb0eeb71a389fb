#pragma once

#include "exchange/ExportNode.h"
#include "exchange/SafeFileName.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace scrivora::exchange {

// Where each node of an export into folders goes: containers (and records with nodes below them)
// become folders that mirror the tree, records files named after their titles. Every name is given
// before anything is written, so that a page can link to a record whose file comes later.
class ExportPaths {
public:
    using WantsFile = std::function<bool(const ExportNode&)>;

    // `reserved`: names in the export's root that no node may take (an index page, a style sheet).
    ExportPaths(const std::vector<ExportNode>& nodes, const QString& extension, const WantsFile& wantsFile,
                const QStringList& reserved = {});

    // Relative to the export's root, parents first.
    const QStringList& folders() const { return plannedFolders_; }
    // A record's file relative to the root; empty for a node without one.
    const QString& file(size_t index) const { return files_[index]; }
    // The folder that holds node `index`'s file ("" for the root).
    QString folderOf(size_t index) const;
    // The file of the record with this uid; empty when it has none in this export.
    QString fileOfUid(const QString& uid) const { return filesByUid_.value(uid); }
    // A new name in the folder of node `index`'s file, for a file that goes with it (a picture).
    QString nameBeside(size_t index, const QString& base, const QString& extension) {
        return namesIn(nodes_[index].parent).unique(base, extension);
    }
    // The address of root-relative `target` from a file in root-relative `fromFolder`.
    static QString relativeHref(const QString& fromFolder, const QString& target);

private:
    QString planFolder(int index);
    SafeFileName& namesIn(int index) { return names_[static_cast<size_t>(index + 1)]; }

    const std::vector<ExportNode>& nodes_;
    std::vector<QString> folders_;     // by node index + 1; null until planned
    std::vector<SafeFileName> names_;  // the names handed out in each folder, by node index + 1
    QStringList plannedFolders_;
    std::vector<QString> files_;
    QHash<QString, QString> filesByUid_;
};

}  // namespace scrivora::exchange
