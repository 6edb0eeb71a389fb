/*
 * Keeps a backup of the document file that a command replaces, using the backup counts read from
 * the options file, and reports a backup that failed.
 */
#include "cli/ReplacedFileBackup.h"

#include "safety/SafetyOptions.h"

#include <cstdio>

namespace scrivora::cli {

ReplacedFileBackup::ReplacedFileBackup(const QString& fileName)
    : fileName_(fileName), backups_(fileName, SafetyOptions::read().backups) {}

void ReplacedFileBackup::reportFailure() const {
    // An empty error means the backup was kept, so nothing is printed.
    if (backups_.error().isEmpty()) return;
    std::fprintf(stderr, "%s was saved, but its previous version was not kept as a backup: %s\n",
                 qPrintable(fileName_), qPrintable(backups_.error()));
}

}  // namespace scrivora::cli
