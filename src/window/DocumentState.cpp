#include "window/DocumentState.h"

#include "crypto/ScopedWipe.h"
#include "records/TreeNode.h"

#include <QCryptographicHash>

namespace scrivora {

void DocumentState::forgetDocument() {
    XMLData.clear();
    currentFileName.clear();
    filePassword.clear();
    savedPassword.clear();
    ScopedWipe::release(savedXmlText);
    contentDigest.clear();
    currentNode = nullptr;
    recordPassword.clear();
    diskIdentity = FileIdentity();
    readBytes.clear();
    diskContentDigest.clear();
    diskHoldsSavedText = false;
    versionsHad.clear();
    readOnly = false;
    model.startHistory();
}

void DocumentState::markSaved(QByteArray xmlText) {
    std::swap(savedXmlText, xmlText);
    diskHoldsSavedText = false;  // until the caller says the file holds it
    savedPassword = filePassword;
    ScopedWipe::release(xmlText);  // the text saved before, deciphered when the document is encrypted
    model.markSaved();
}

void DocumentState::noteDiskVersion(const FileIdentity& identity, const QByteArray& xmlText) {
    diskIdentity = identity;
    diskContentDigest = xmlText.isEmpty() ? QByteArray() : digestOf(xmlText);
    diskHoldsSavedText = false;
    if (!identity.isNull() && !versionsHad.contains(identity)) versionsHad.append(identity);
}

void DocumentState::noteSavedTextOnDisk(const FileIdentity& identity) {
    noteDiskVersion(identity);
    diskHoldsSavedText = !savedXmlText.isEmpty();
}

QByteArray DocumentState::diskDigest() const {
    return diskHoldsSavedText ? digestOf(savedXmlText) : diskContentDigest;
}

// No saved text matches the restored document, and the model is past its saved state for good, so the
// change test holds until the next save.
void DocumentState::markRestored() {
    ScopedWipe::release(savedXmlText);
    model.undoStack().resetClean();
}

// The date each save stamps on the root is no content: a file written again unchanged, by a password
// change from a shell, differs from it in that date alone.
QByteArray DocumentState::digestOf(const QByteArray& xmlText) {
    static const QByteArray Stamp = QByteArrayLiteral(" update_date=\"");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const qsizetype root = xmlText.indexOf("<helpcontents");
    const qsizetype rootEnd = root < 0 ? -1 : xmlText.indexOf('>', root);
    const qsizetype stamp = rootEnd < 0 ? -1 : xmlText.indexOf(Stamp, root);
    const qsizetype stampEnd = stamp < 0 || stamp > rootEnd ? -1 : xmlText.indexOf('"', stamp + Stamp.size());
    if (stampEnd < 0) {
        hash.addData(xmlText);
    } else {
        hash.addData(QByteArrayView(xmlText).first(stamp));
        hash.addData(QByteArrayView(xmlText).sliced(stampEnd + 1));
    }
    return hash.result();
}

bool DocumentState::forgetShownNodeWithin(TreeNode removed) {
    for (pugi::xml_node node = currentNode.element(); node; node = node.parent()) {
        if (node != removed.element()) continue;
        currentNode = nullptr;
        contentDigest.clear();
        recordPassword.clear();
        return true;
    }
    return false;
}

bool DocumentState::isChanged(const std::function<QString()>& editorDigest) const {
    if (!model.isAtSavedState() && (passwordChanged() || XMLData.xmlText() != savedXmlText)) return true;
    return !contentDigest.isEmpty() && editorDigest() != contentDigest;
}

}  // namespace scrivora
