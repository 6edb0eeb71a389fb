#pragma once

#include "safety/FileIdentity.h"

#include <QList>
#include <QString>

#include <optional>

namespace scrivora {

// The version a three-way merge of two documents compares both with: the newest backup of the open
// document that the other document's backups hold too, byte for byte, so a version both of them
// certainly had. A base newer than the versions' real common one would make the merge take nodes
// added meanwhile for deleted on the other side; without a shared version there is no base, and the
// merge takes the union of both, which loses nothing. The open document's own file changed on disk
// shares its backups with it, but only those the open document was read from, written as or merged
// with are versions it certainly had: an older backup of the file need not be one of its ancestors.
class MergeBase {
public:
    // The backup file's path, or nothing. `versionsHad`: the open document's versions (see
    // DocumentState).
    static std::optional<QString> sharedBackup(const QString& openDocument, const QString& otherDocument,
                                               const QList<FileIdentity>& versionsHad);
    // The newest backup of the open document that holds one of `versions`.
    static std::optional<QString> backupOf(const QString& openDocument, const QList<FileIdentity>& versions);
};

}  // namespace scrivora
