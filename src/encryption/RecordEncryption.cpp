/*
 * Implements the tree commands that encrypt, re-key and decrypt the record the editor shows. Each
 * command first calls shownRecordIs to check that the record is in the state it needs: plain with
 * no password held, or flagged encrypted with a password held. It then asks the user, stores the
 * editor's bytes through RecordStore, and changes document_.recordPassword and the status panel
 * only after that store succeeds. Encrypting and changing the password share encryptShownRecord;
 * decrypting first passes confirmDecryption, which compares the typed password with the held one.
 */
#include "encryption/RecordEncryption.h"

#include "crypto/Cipher.h"
#include "dialogs/AskNewPassword.h"
#include "dialogs/TextPrompts.h"
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "records/RecordStatusPanels.h"
#include "records/RecordStore.h"
#include "records/TreeNode.h"
#include "window/DocumentState.h"

namespace scrivora {

void RecordEncryption::mnu_tree_CryptRecordClick() {
    if (!shownRecordIs(RecordState::Plain)) return;
    const std::optional<QString> password = AskNewPassword(
        dialogs_, Messages::text(QStringLiteral("string0022")),
        Messages::text(QStringLiteral("string0023")), Messages::text(QStringLiteral("string0025")));
    // An empty optional means the user cancelled or the two entries differed. The panel switches
    // to the encrypted kind only when the store also succeeded, so a refused store leaves both
    // record and panel as they were.
    if (password && encryptShownRecord(*password)) RecordStatusPanels(statusBar_).showKind(true);
}

void RecordEncryption::mnu_tree_ChangePasswordRecordClick() {
    if (!shownRecordIs(RecordState::Open)) return;
    const std::optional<QString> password = AskNewPassword(
        dialogs_, Messages::text(QStringLiteral("string0027")),
        Messages::text(QStringLiteral("string0023"),
                       QStringLiteral("Введите новый пароль для шифрования текущей записи. Запишите или "
                                      "запомните его - в противном случае расшифровать данные будет "
                                      "невозможно!")),
        Messages::text(QStringLiteral("string0028")));
    // The panel already shows an encrypted record, so only the stored text and the held password
    // change, and a failed store keeps the old password.
    if (password) encryptShownRecord(*password);
}

void RecordEncryption::mnu_tree_DeCryptRecordClick() {
    if (!shownRecordIs(RecordState::Open) || !confirmDecryption()) return;
    // The password is cleared only after this store succeeds, so a refused store leaves the record
    // encrypted and its password still known.
    if (!RecordStore(document_.model, dialogs_)
             .StoreRecordContent(document_.currentNode->element(), storedRecordText(editor_.recordBytes()), false))
        return;
    document_.recordPassword.clear();
    RecordStatusPanels(statusBar_).showKind(false);
}

bool RecordEncryption::shownRecordIs(RecordState state) const {
    const DocumentState& document = document_;
    if (!document.isOpen() || !document.currentNode) return false;
    const pugi::xml_node element = document.currentNode->element();
    // An element with no content text is in neither state, so all three commands and both queries
    // are off for it.
    if (FindContentInXMLData(document.XMLData, element).isEmpty()) return false;
    const bool encrypted =
        FindAttributesInXMLData(document.XMLData, element, QStringLiteral("crypt")) == QStringLiteral("true");
    // A record flagged encrypted whose password is not held matches neither state, so none of
    // these commands act on it until it is opened with its password.
    if (state == RecordState::Plain) return !encrypted && document.recordPassword.isEmpty();
    return encrypted && !document.recordPassword.isEmpty();
}

// The editor keeps showing the plain text in the mode it was in; its digest still tells whether the
// text was edited since it was last stored.
bool RecordEncryption::encryptShownRecord(const QString& password) {
    // The enciphered bytes are widened with fromLatin1, one character per byte, so each byte value
    // survives as a character of the stored text.
    const QByteArray sealed = EncryptWithPassword(password, editor_.recordBytes());
    if (!RecordStore(document_.model, dialogs_)
             .StoreRecordContent(document_.currentNode->element(), QString::fromLatin1(sealed), true))
        return false;
    // Later stores through RecordSeal::SealRecordText encrypt under this held password, so it is
    // set only once the record really is stored under it.
    document_.recordPassword = SecretText(password);
    return true;
}

// The password asked for here must repeat the one the record was opened with.
bool RecordEncryption::confirmDecryption() {
    UserDialogs& dialogs = dialogs_;
    if (dialogs.askYesNo(MessageKind::Confirmation, Messages::text(QStringLiteral("string0029"))) !=
        Answer::Yes)
        return false;
    const std::optional<QString> password = PromptForPassword(
        dialogs, Messages::text(QStringLiteral("string0030")), Messages::text(QStringLiteral("string0031")));
    if (!password) return false;
    // The held password was set when the record was opened or encrypted, so a mismatch refuses
    // decryption even though the text is already shown.
    if (*password != document_.recordPassword) {
        dialogs.showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0032")));
        return false;
    }
    return true;
}

}  // namespace scrivora
