#pragma once

#include <QList>
#include <QString>

namespace scrivora {

// A copy that a sync tool left beside a document when the document changed in two places at once.
struct ConflictCopy {
    enum class Tool { Syncthing, Nextcloud, Dropbox };  // Nextcloud stands for ownCloud too

    QString path;
    Tool tool;

    bool operator==(const ConflictCopy&) const = default;
};

// Finds the conflict copies of a document by the names the sync tools give them:
//   Syncthing          NAME.sync-conflict-YYYYMMDD-HHMMSS-XXXXXXX.scv
//   Nextcloud/ownCloud NAME (conflicted copy YYYY-MM-DD HHMMSS).scv
//   Dropbox            NAME (… conflicted copy YYYY-MM-DD).scv, also with " (N)" after the date
// where NAME.scv is the document's file name.
class ConflictCopies {
public:
    // The conflict copies in the document's folder, in the order of their names.
    static QList<ConflictCopy> beside(const QString& documentPath);
};

}  // namespace scrivora
