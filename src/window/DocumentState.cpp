/*
 * Keeps the bookkeeping that decides whether the open document has changed and what its file
 * holds. markSaved and then noteSavedTextOnDisk record a save. noteDiskVersion records any other
 * known file version. isChanged combines the model's saved state, the password and the digests.
 */
#include "window/DocumentState.h"

#include "document/ContentDigest.h"
#include "records/TreeNode.h"

namespace scrivora {

void DocumentState::forgetDocument() {
    XMLData.clear();
    currentFileName.clear();
    filePassword.clear();
    savedPassword.clear();
    savedDigest.clear();
    contentDigest.clear();
    currentNode = nullptr;
    recordPassword.clear();
    diskIdentity = FileIdentity();
    readBytes.clear();
    diskContentDigest.clear();
    diskHoldsSavedText = false;
    versionsHad.clear();
    readOnly = false;
    // The history restarts only after everything has been cleared.
    model.startHistory();
}

void DocumentState::markSaved(QByteArray xmlDigest) {
    savedDigest = std::move(xmlDigest);
    // A caller whose write reached the file follows this with noteSavedTextOnDisk.
    diskHoldsSavedText = false;  // until the caller says the file holds it
    savedPassword = filePassword;
    model.markSaved();
}

void DocumentState::noteDiskVersion(const FileIdentity& identity, const QByteArray& xmlText) {
    diskIdentity = identity;
    // An empty text gives an empty digest, which means not known.
    diskContentDigest = xmlText.isEmpty() ? QByteArray() : ContentDigest::of(xmlText);
    diskHoldsSavedText = false;
    // Null identities are not kept, and neither are duplicates.
    if (!identity.isNull() && !versionsHad.contains(identity)) versionsHad.append(identity);
}

void DocumentState::noteSavedTextOnDisk(const FileIdentity& identity) {
    noteDiskVersion(identity);
    // This must come after noteDiskVersion, which clears the flag. After markRestored, savedDigest
    // is empty, so it stays false.
    diskHoldsSavedText = !savedDigest.isEmpty();
}

QByteArray DocumentState::diskDigest() const {
    return diskHoldsSavedText ? savedDigest : diskContentDigest;
}

// No saved text matches the restored document, and the model is past its saved state for good, so the
// change test holds until the next save.
void DocumentState::markRestored() {
    savedDigest.clear();
    // After resetClean the model never reports its saved state, so isChanged holds until the next
    // markSaved.
    model.undoStack().resetClean();
}

bool DocumentState::forgetShownNodeWithin(TreeNode removed) {
    // The shown node is dropped when `removed` is that node or any of its ancestors. With no shown
    // node, the loop does not run.
    for (pugi::xml_node node = currentNode.element(); node; node = node.parent()) {
        if (node != removed.element()) continue;
        currentNode = nullptr;
        contentDigest.clear();
        recordPassword.clear();
        return true;
    }
    return false;
}

bool DocumentState::holdsSavedText() const {
    return !savedDigest.isEmpty() && ContentDigest::of(XMLData) == savedDigest;
}

bool DocumentState::isChanged(const std::function<QString()>& editorDigest) const {
    // The cheap model test comes first, and the XML is digested only when the model is off its
    // saved state.
    if (!model.isAtSavedState() && (passwordChanged() || !holdsSavedText())) return true;
    // The editor is digested only while a record is shown.
    return !contentDigest.isEmpty() && editorDigest() != contentDigest;
}

}  // namespace scrivora
