#include "window/DocumentState.h"

#include "records/RecordTreeItem.h"

namespace scrivora {

void DocumentState::forgetDocument() {
    XMLData.clear();
    currentFileName.clear();
    filePassword.clear();
    savedXmlText.clear();
    contentDigest.clear();
    currentNode = nullptr;
    recordPassword.clear();
    model.startHistory();
}

void DocumentState::markSaved(QByteArray xmlText) {
    savedXmlText = std::move(xmlText);
    model.markSaved();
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
