#pragma once

#include "crypto/SecretText.h"
#include "document/XmlDocument.h"
#include "model/DocumentModel.h"
#include "records/TreeNode.h"
#include "safety/FileIdentity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace scrivora {


// The open document and what the main window remembers about it.
struct DocumentState {
    XmlDocument XMLData;
    QString currentFileName;  // where Save writes; empty for a document never saved
    SecretText filePassword;  // not empty while the open document is encrypted as a whole
    // The ContentDigest of the document's XML text right after the last open or save; empty when no
    // saved text matches the document (it was rebuilt from a recovery copy or a backup).
    QByteArray savedDigest;
    SecretText savedPassword;  // filePassword right after the last open or save: what the file is under
    QString contentDigest;    // the editor's digest when the shown record was last shown or stored
    TreeNode currentNode = nullptr;  // the node whose record the editor shows
    SecretText recordPassword;              // the password typed for the shown encrypted record
    FileIdentity diskIdentity;  // the file as it was read or last written; null for a new document
    // The digest (digestOf) of the XML text that version holds, deciphered, when it is not the saved
    // text; empty when not known or when the file holds the saved text (see diskDigest).
    QByteArray diskContentDigest;
    bool diskHoldsSavedText = false;  // the file's version is the one savedDigest tells
    // The bytes (compressed, enciphered as the file is) of the file's version the document was read
    // from or last merged with: a version it certainly descends from, and so the base of a merge with
    // what another program writes over the file when no backup holds one. The versions this window
    // writes are not kept: another machine's version need not descend from them, and as a base they
    // would let its older text silently replace what was saved here. Empty when not known.
    QByteArray readBytes;
    // The file's versions this document was read from, written as or merged with since it was opened:
    // the versions a backup must be one of to be a base that ours certainly had.
    QList<FileIdentity> versionsHad;
    bool readOnly = false;      // open in another window too, and chosen not to be written here
    // Every change of XMLData and of filePassword goes through it.
    DocumentModel model{XMLData, filePassword};

    bool isOpen() const { return XMLData.isActive(); }
    // Changed since the last open or save: stored changes alter the XML text, while text typed into
    // the editor and not stored yet shows in the editor's digest. While the model is at its saved
    // state the XML text is the saved one; only off it is the text serialised, into its digest.
    bool isChanged(const std::function<QString()>& editorDigest) const;
    // Whether the XML text as it is now is the saved one (serialised into its digest, never held).
    bool holdsSavedText() const;
    // The document as it is now was just opened or written: its text, whose ContentDigest is
    // `xmlDigest`, and its password are the saved ones.
    void markSaved(QByteArray xmlDigest);
    // The password differs from the one the file is under: a save would write another file even when
    // the text is the saved one.
    bool passwordChanged() const { return filePassword != savedPassword.view(); }
    // The file is now as `identity` tells, and that version holds `xmlText` (empty when not known).
    void noteDiskVersion(const FileIdentity& identity, const QByteArray& xmlText = {});
    // The file is now as `identity` tells and holds the saved text.
    void noteSavedTextOnDisk(const FileIdentity& identity);
    // The digest of what the file's known version holds; empty when not known.
    QByteArray diskDigest() const;
    // The document was rebuilt from a recovery copy: it holds changes its file lacks until it is saved.
    void markRestored();
    // Forgets the document; the tree nodes go with it, so the shown node and its password are
    // forgotten as well. Passwords and the document's text are wiped.
    void forgetDocument();
    // Heard before `removed` and the nodes below it are deleted. When the shown record is among them,
    // the editor's text belongs to no record any more: nothing may store it, re-key it or count it as
    // a change of the document. True when the shown record was forgotten.
    bool forgetShownNodeWithin(TreeNode removed);
};

}  // namespace scrivora
