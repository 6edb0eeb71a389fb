#pragma once

#include <QByteArrayView>
#include <QString>

namespace scrivora::exchange {

// The folder tree of an export, built in a staging folder beside its destination and moved into
// place whole once it is on disk: an export that fails half-way leaves no destination at all, and the
// files need no temporary file, flush and rename each, only one sync for the lot.
class ExportStaging {
public:
    // Who may read the export once in place: its owner alone (folders 0700, files 0600), for the
    // deciphered text of an encrypted document or record, or anyone the umask lets. The staging folder
    // is its owner's alone either way until the export is whole.
    enum class Privacy { OwnerOnly, Shared };

    // The destination must not exist yet, or be an empty folder. Throws ExportError.
    ExportStaging(const QString& destination, Privacy privacy);
    // Removes the staging folder unless the export was committed.
    ~ExportStaging();
    ExportStaging(const ExportStaging&) = delete;
    ExportStaging& operator=(const ExportStaging&) = delete;

    // Where the export's files go until commit().
    const QString& root() const { return staging_; }

    // A new folder in the staging tree; the names given are unique, so nothing needs checking first.
    void makeFolder(const QString& path) const;
    // A new file in the staging tree.
    void writeFile(const QString& path, QByteArrayView data) const;

    // Syncs the file system once and moves the tree into place. Throws ExportError.
    void commit();

private:
    // `path` under root() as it will be named once in place, for messages.
    QString shown(const QString& path) const;
    [[noreturn]] void fail(const QString& path, const QString& reason) const;

    QString destination_;
    Privacy privacy_;
    QString staging_;
    bool committed_ = false;
};

}  // namespace scrivora::exchange
