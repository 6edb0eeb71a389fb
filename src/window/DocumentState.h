#pragma once

#include "crypto/SecretText.h"
#include "document/XmlDocument.h"
#include "model/DocumentModel.h"
#include "safety/FileIdentity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace scrivora {

class RecordTreeItem;

// The open document and what the main window remembers about it.
struct DocumentState {
    XmlDocument XMLData;
    QString currentFileName;  // where Save writes; empty for a document never saved
    SecretText filePassword;  // not empty while the open document is encrypted as a whole
    QByteArray savedXmlText;  // the document's XML text right after the last open or save
    QString contentDigest;    // the editor's digest when the shown record was last shown or stored
    RecordTreeItem* currentNode = nullptr;  // the node whose record the editor shows
    SecretText recordPassword;              // the password typed for the shown encrypted record
    FileIdentity diskIdentity;  // the file as it was read or last written; null for a new document
    // The file's versions this document was read from, written as or merged with since it was opened:
    // the versions a backup must be one of to be a base that ours certainly had.
    QList<FileIdentity> versionsHad;
    bool readOnly = false;      // open in another window too, and chosen not to be written here
    // Every change of XMLData and of filePassword goes through it.
    DocumentModel model{XMLData, filePassword};

    bool isOpen() const { return XMLData.isActive(); }
    // Changed since the last open or save: stored changes alter the XML text, while text typed into
    // the editor and not stored yet shows in the editor's digest. While the model is at its saved
    // state the XML text is the saved one and is not serialised to compare.
    bool isChanged(const std::function<QString()>& editorDigest) const;
    // The document as it is now was just opened or written: its text is the saved text.
    void markSaved(QByteArray xmlText);
    // The file is now as `identity` tells, and the document holds what that version holds.
    void noteDiskVersion(const FileIdentity& identity);
    // The document was rebuilt from a recovery copy: it holds changes its file lacks until it is saved.
    void markRestored();
    // Forgets the document; the tree nodes go with it, so the shown node and its password are
    // forgotten as well. Passwords and the document's text are wiped.
    void forgetDocument();
    // Heard before `removed` and the nodes below it are deleted. When the shown record is among them,
    // the editor's text belongs to no record any more: nothing may store it, re-key it or count it as
    // a change of the document. True when the shown record was forgotten.
    bool forgetShownNodeWithin(const RecordTreeItem* removed);
};

}  // namespace scrivora
