#pragma once

#include <QString>

#include <optional>

namespace scrivora {

// The version a three-way merge of two documents compares both with: the newest backup of the open
// document that the other document's backups hold too, byte for byte, so a version both of them
// certainly had. A base newer than the versions' real common one would make the merge take nodes
// added meanwhile for deleted on the other side; without a shared version there is no base, and the
// merge takes the union of both, which loses nothing.
class MergeBase {
public:
    // The backup file's path, or nothing.
    static std::optional<QString> sharedBackup(const QString& openDocument, const QString& otherDocument);
};

}  // namespace scrivora
