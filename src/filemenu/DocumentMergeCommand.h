#pragma once

#include "dialogs/UserDialogs.h"
#include "document/XmlDocument.h"

#include <QString>

#include <functional>
#include <memory>

namespace scrivora {

class DocumentVersion;
struct DocumentState;
struct MergeResult;

// File > Merge with another document: merges a chosen document (a sync tool's conflict copy, a copy
// from another machine) into the open one, three-way when a backup shows a version both had, else
// two-way; the result is one step that Undo takes back. The document is left changed and unsaved, and
// the counts are reported; both versions of a node changed differently stay, the other's tagged
// `conflict`.
class DocumentMergeCommand {
public:
    // `storeShownRecord` stores the editor's text first, so that the merge sees it; false when it
    // could not be stored.
    DocumentMergeCommand(DocumentState& document, UserDialogs& dialogs, FileDialogRequest openDialog,
                         std::function<bool()> storeShownRecord)
        : document_(document),
          dialogs_(dialogs),
          openDialog_(std::move(openDialog)),
          storeShownRecord_(std::move(storeShownRecord)) {}

    // False when nothing was merged.
    bool mnu_MergeDocumentClick();
    // The merge of `fileName` into the open document, without the file dialog; false when nothing was
    // merged. Merging the document's own file, as another program left it, makes that the version the
    // next save knows it replaces; without a backup of a version had, its base is the version read.
    // `baseFile`: a version both descend from, when the caller knows one (a recovery copy's).
    bool mergeWith(const QString& fileName, const QString& baseFile = QString());

private:
    static QString report(const MergeResult& result);
    std::unique_ptr<DocumentVersion> readOther(const QString& fileName);
    std::unique_ptr<DocumentVersion> readBase(const QString& fileName);
    std::unique_ptr<XmlDocument> readVersionRead() const;

    DocumentState& document_;
    UserDialogs& dialogs_;
    FileDialogRequest openDialog_;
    std::function<bool()> storeShownRecord_;
};

}  // namespace scrivora
