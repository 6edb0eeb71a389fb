/*
 * Takes what a save would write on the window's thread and turns it into file bytes later. take
 * returns nothing unless an edited record or a changed model leaves something unsaved. Otherwise
 * it copies the document's XML text, path, disk identity, read bytes and password into the
 * snapshot. fileBytes uses only the snapshot's own members: it splices the edited record's text in
 * through xmlWithRecord, enciphers with the document password when there is one, and compresses at
 * level 9.
 */
#include "filemenu/RecoverySnapshot.h"

#include "crypto/Cipher.h"
#include "crypto/ScopedWipe.h"
#include "document/Compression.h"
#include "document/ContentDigest.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "records/TreeNode.h"
#include "window/DocumentState.h"

#include <QDateTime>

namespace scrivora {

std::optional<RecoverySnapshot> RecoverySnapshot::take(const DocumentState& document,
                                                       const RecordEditor& editor) {
    if (!document.isOpen()) return std::nullopt;
    RecoverySnapshot snapshot;
    snapshot.record_ = editedRecord(document, editor);
    // At its saved state the model's text is the saved one: no serialising is needed to know it.
    const bool modelChanged = !document.model.isAtSavedState();
    // Neither unstored editor text nor a changed model: the XML is not even serialised.
    if (!snapshot.record_ && !modelChanged) return std::nullopt;
    snapshot.xml_ = document.XMLData.xmlText();
    // A model that left its saved state and came back to the saved text has the saved digest; with
    // no edited record and the password unchanged, nothing is unsaved.
    if (!snapshot.record_ && !document.passwordChanged() &&
        ContentDigest::of(snapshot.xml_) == document.savedDigest) {
        // The serialised text is wiped before the snapshot is dropped.
        ScopedWipe::release(snapshot.xml_);
        return std::nullopt;
    }
    snapshot.documentPath_ = document.currentFileName;
    snapshot.startedFrom_ = document.diskIdentity;
    snapshot.baseBytes_ = document.readBytes;
    snapshot.documentPassword_ = document.filePassword;
    return snapshot;
}

std::optional<RecoverySnapshot::EditedRecord> RecoverySnapshot::editedRecord(const DocumentState& document,
                                                                             const RecordEditor& editor) {
    // A read-only editor, no current node or no stored digest to compare with: the editor's text
    // does not count.
    if (editor.isReadOnly() || !document.currentNode || document.contentDigest.isEmpty()) return std::nullopt;
    const pugi::xml_node element = document.currentNode->element();
    // Only a record element holds the editor's text.
    if (!element || !isRecordElement(element)) return std::nullopt;
    QByteArray rtfText = editor.recordBytes();
    // The same digest as the stored content means nothing was typed since it was stored.
    if (RecordEditor::digestOf(rtfText) == document.contentDigest) return std::nullopt;
    const bool encrypted = isEncryptedRecord(element);
    // An encrypted record whose password is not known is left out, and its text is wiped.
    if (encrypted && document.recordPassword.isEmpty()) {
        ScopedWipe::release(rtfText);
        return std::nullopt;
    }
    return EditedRecord{pathOf(element), std::move(rtfText),
                        encrypted ? document.recordPassword : SecretText()};
}

QByteArray RecoverySnapshot::fileBytes() const {
    QByteArray xml = record_ ? xmlWithRecord() : xml_;
    if (documentPassword_.isEmpty()) return compressLevel9(xml);
    // Enciphered first and compressed after; the plain XML is wiped once the enciphered bytes
    // exist.
    const QByteArray enciphered = EncryptWithPassword(documentPassword_.view(), xml);
    ScopedWipe::release(xml);
    return compressLevel9(enciphered);
}

// The edited record's text goes in as a save would store it, stamped with the time like a save.
QByteArray RecoverySnapshot::xmlWithRecord() const {
    XmlDocument document;
    // A fresh parse of `xml_` leaves the snapshot's own text as it was, so fileBytes can run
    // again.
    document.parse(xml_);
    // The path taken when the snapshot was made finds the same record in the parsed copy.
    const pugi::xml_node element = nodeAt(document.dom(), record_->path);
    const QString text =
        record_->password.isEmpty()
            ? storedRecordText(record_->rtfText)
            : QString::fromLatin1(EncryptWithPassword(record_->password.view(), record_->rtfText));
    // One time serves the record's date and the document's update stamp, so both show the same
    // moment.
    const QDateTime now = QDateTime::currentDateTime();
    setContentInXMLData(document, element, text);
    SetAttributeInXMLData(document, element, QStringLiteral("date"), dateText(now));
    document.stampUpdateDate(now);
    return document.xmlText();
}

}  // namespace scrivora
