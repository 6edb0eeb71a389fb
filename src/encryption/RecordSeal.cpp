/*
 * Sits between a record's stored text and the editor for encrypted records. RevealRecordText
 * deciphers on the way in and keeps the password in document_.recordPassword only on success.
 * SealRecordText encrypts on the way out under that same held password, and lockedRecordNotice
 * supplies the text shown in place of a record that stays closed.
 */
#include "encryption/RecordSeal.h"

#include "window/DocumentState.h"
#include "window/MainFormWidgets.h"
#include "crypto/Cipher.h"
#include "crypto/RecordCipher.h"
#include "dialogs/BusyIndicator.h"
#include "dialogs/TextPrompts.h"
#include "dialogs/UserDialogs.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "records/RecordStatusPanels.h"

namespace scrivora {

QByteArray RecordSeal::RevealRecordText(const QByteArray& storedText) {
    // The panel shows the encrypted kind before the prompt, so it stays set whether or not the
    // record then opens.
    RecordStatusPanels(*widgets_.StatusBar1).showKind(true);
    std::optional<QString> password = PromptForPassword(
        dialogs_, Messages::text(QStringLiteral("string0039")), Messages::text(QStringLiteral("string0040")));
    if (!password) return lockedRecordNotice();
    std::optional<QByteArray> deciphered;
    {
        // The busy indicator lives only for the deciphering; its scope ends before any message box
        // appears.
        BusyIndicator busy(widgets_.RichEdit_Content);
        deciphered = decipherRecordText(*password, storedText);
    }
    // Under a wrong password the record stays closed, so that every store into it is refused.
    if (!deciphered) {
        dialogs_.showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0032")));
        return lockedRecordNotice();
    }
    document_.recordPassword = SecretText(std::move(*password));
    return *std::move(deciphered);
}

std::optional<QString> RecordSeal::SealRecordText(pugi::xml_node element, const QByteArray& rtfText) {
    // Only the presence of the crypt attribute counts, not its value; a record without it is
    // stored plain whatever password is held.
    if (!element.attribute("crypt")) return storedRecordText(rtfText);
    const SecretText& password = document_.recordPassword;
    if (password.isEmpty()) {
        dialogs_.showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0038")));
        return std::nullopt;
    }
    // Each cipher byte becomes one character, matching how RecordEncryption stores freshly
    // encrypted text.
    return QString::fromLatin1(EncryptWithPassword(password.view(), rtfText));
}

QByteArray RecordSeal::lockedRecordNotice() {
    return recordBytes(Messages::text(QStringLiteral("string0041")) + QStringLiteral("\n\r") +
                       Messages::text(QStringLiteral("string0042")));
}

}  // namespace scrivora
