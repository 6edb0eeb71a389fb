#pragma once

#include "safety/DocumentBackups.h"

#include <QString>

namespace scrivora::cli {

// The backup that a command keeps of the document file it replaces, as the window's saves do, under
// the counts of the options file.
class ReplacedFileBackup {
public:
    explicit ReplacedFileBackup(const QString& fileName);

    ReplaceWatcher* watcher() { return &backups_; }
    // After a save: a backup that could not be kept is told on standard error. The command has done
    // what it was asked, so it still succeeds.
    void reportFailure() const;

private:
    QString fileName_;
    DocumentBackups backups_;
};

}  // namespace scrivora::cli
