#include "window/DocumentState.h"

#include "crypto/ScopedWipe.h"
#include "records/RecordTreeItem.h"

namespace scrivora {

void DocumentState::forgetDocument() {
    XMLData.clear();
    currentFileName.clear();
    filePassword.clear();
    ScopedWipe::release(savedXmlText);
    contentDigest.clear();
    currentNode = nullptr;
    recordPassword.clear();
    diskIdentity = FileIdentity();
    versionsHad.clear();
    readOnly = false;
    model.startHistory();
}

void DocumentState::markSaved(QByteArray xmlText) {
    std::swap(savedXmlText, xmlText);
    ScopedWipe::release(xmlText);  // the text saved before, deciphered when the document is encrypted
    model.markSaved();
}

void DocumentState::noteDiskVersion(const FileIdentity& identity) {
    diskIdentity = identity;
    if (!identity.isNull() && !versionsHad.contains(identity)) versionsHad.append(identity);
}

// No saved text matches the restored document, and the model is past its saved state for good, so the
// change test holds until the next save.
void DocumentState::markRestored() {
    ScopedWipe::release(savedXmlText);
    model.undoStack().resetClean();
}

bool DocumentState::forgetShownNodeWithin(const RecordTreeItem* removed) {
    for (const QTreeWidgetItem* node = currentNode; node; node = node->parent()) {
        if (node != removed) continue;
        currentNode = nullptr;
        contentDigest.clear();
        recordPassword.clear();
        return true;
    }
    return false;
}

bool DocumentState::isChanged(const std::function<QString()>& editorDigest) const {
    if (!model.isAtSavedState() && XMLData.xmlText() != savedXmlText) return true;
    return !contentDigest.isEmpty() && editorDigest() != contentDigest;
}

}  // namespace scrivora
