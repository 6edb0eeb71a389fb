#include "crypto/RecordSeal.h"

#include "app/TMainForm.h"
#include "crypto/Cipher.h"
#include "dialogs/BusyIndicator.h"
#include "dialogs/TextPrompts.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "rtf/RtfPlainText.h"
#include "localization/Messages.h"
#include "records/RecordStatusPanels.h"

namespace scrivora {

QByteArray RecordSeal::RevealRecordText(const QByteArray& storedText) {
    RecordStatusPanels(*form_.widgets().StatusBar1).showKind(true);
    const std::optional<QString> password =
        PromptForPassword(form_.dialogs(), Messages::text(QStringLiteral("string0039")),
                          Messages::text(QStringLiteral("string0040")));
    if (!password) return lockedRecordNotice();
    QByteArray deciphered;
    {
        BusyIndicator busy(form_.widgets().RichEdit_Content);
        deciphered = DecryptWithPassword(*password, storedText);
    }
    // The editor writes every record as RTF, so an encrypted record deciphers to RTF under its own
    // password and to random bytes under any other; the format carries no other check. Shown, the
    // random bytes would replace the record at the next store: the record stays closed instead, so
    // that every store into it is refused.
    if (!rtf::isRtf(deciphered)) {
        form_.dialogs().showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0032")));
        return lockedRecordNotice();
    }
    form_.document().recordPassword = *password;
    return deciphered;
}

std::optional<QString> RecordSeal::SealRecordText(pugi::xml_node element, const QByteArray& rtfText) {
    if (!element.attribute("crypt")) return storedRecordText(rtfText);
    const QString& password = form_.document().recordPassword;
    if (password.isEmpty()) {
        form_.dialogs().showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0038")));
        return std::nullopt;
    }
    return QString::fromLatin1(EncryptWithPassword(password, rtfText));
}

QByteArray RecordSeal::lockedRecordNotice() {
    return recordBytes(Messages::text(QStringLiteral("string0041")) + QStringLiteral("\n\r") +
                       Messages::text(QStringLiteral("string0042")));
}

}  // namespace scrivora
