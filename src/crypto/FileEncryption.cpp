#include "crypto/FileEncryption.h"

#include "app/DocumentState.h"
#include "dialogs/AskNewPassword.h"
#include "localization/Messages.h"

#include <QFileInfo>

namespace scrivora {

// A document never saved has no file to encrypt; it can be encrypted once it has one.
void FileEncryption::mnu_CryptFileClick() {
    if (!document_.isOpen() || document_.currentFileName.isEmpty() ||
        !QFileInfo::exists(document_.currentFileName))
        return;
    if (!document_.filePassword.isEmpty()) {
        dialogs_.showMessage(MessageKind::Warning, Messages::text(QStringLiteral("string0056")));
        return;
    }
    const std::optional<QString> password = AskNewPassword(
        dialogs_, Messages::text(QStringLiteral("string0057")), Messages::text(QStringLiteral("string0058")),
        Messages::text(QStringLiteral("string0025")));
    if (!password) return;
    document_.filePassword = *password;
    actions_.saveDocument();
}

// The old password is not asked for: it was given when the document was opened or encrypted.
void FileEncryption::mnu_ChangePasswordFileClick() {
    if (!document_.isOpen() || document_.filePassword.isEmpty()) return;
    const std::optional<QString> password = AskNewPassword(
        dialogs_, Messages::text(QStringLiteral("string0048")), Messages::text(QStringLiteral("string0049")),
        Messages::text(QStringLiteral("string0025")));
    if (!password) return;
    document_.filePassword = *password;
    actions_.saveDocument();
}

// The record being edited is stored before the question and stays stored whatever the answer.
void FileEncryption::mnu_DeCryptFileClick() {
    if (!document_.isOpen() || document_.filePassword.isEmpty()) return;
    actions_.storeShownRecord();
    if (dialogs_.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0059"))) != Answer::Yes)
        return;
    document_.filePassword.clear();
    actions_.saveDocument();
}

}  // namespace scrivora
