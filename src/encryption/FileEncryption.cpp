#include "encryption/FileEncryption.h"

#include "window/DocumentState.h"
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
    setNewPassword(QStringLiteral("string0057"), QStringLiteral("string0058"));
}

// The old password is not asked for: it was given when the document was opened or encrypted.
void FileEncryption::mnu_ChangePasswordFileClick() {
    if (!document_.isOpen() || document_.filePassword.isEmpty()) return;
    setNewPassword(QStringLiteral("string0048"), QStringLiteral("string0049"));
}

// The record being edited is stored before the question and stays stored whatever the answer.
void FileEncryption::mnu_DeCryptFileClick() {
    if (!document_.isOpen() || document_.filePassword.isEmpty()) return;
    actions_.storeShownRecord();
    if (dialogs_.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0059"))) != Answer::Yes)
        return;
    document_.model.setDocumentPassword(QString());
    actions_.saveDocument();
}

void FileEncryption::setNewPassword(const QString& captionId, const QString& promptId) {
    std::optional<QString> password =
        AskNewPassword(dialogs_, Messages::text(captionId), Messages::text(promptId),
                       Messages::text(QStringLiteral("string0025")));
    if (!password) return;
    document_.model.setDocumentPassword(*password);
    SecretText::wipe(*password);
    actions_.saveDocument();
}

}  // namespace scrivora
