/*
 * Holds the open document's state. forgetDocument clears all of it, forgetShownNodeWithin clears
 * only the shown record's part when that record or one of its ancestors is removed, and isChanged
 * compares against the saved text.
 */
#include "app/DocumentState.h"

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
    if (XMLData.xmlText() != savedXmlText) return true;
    // With no stored digest, editorDigest is never called and only the XML text decides.
    return !contentDigest.isEmpty() && editorDigest() != contentDigest;
}

}  // namespace scrivora
