#include "app/DocumentState.h"

namespace scrivora {

void DocumentState::forgetDocument() {
    XMLData.clear();
    currentFileName.clear();
    filePassword.clear();
    savedXmlText.clear();
    contentDigest.clear();
    currentNode = nullptr;
    recordPassword.clear();
}

bool DocumentState::isChanged(const QString& editorDigest) const {
    if (XMLData.xmlText() != savedXmlText) return true;
    return !contentDigest.isEmpty() && editorDigest != contentDigest;
}

}  // namespace scrivora
