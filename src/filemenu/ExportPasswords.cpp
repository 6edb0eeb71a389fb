/*
 * Collects the passwords an export needs in two passes: the first finds encrypted records that no
 * known password opens, and one question offers entering passwords or exporting titles only. The
 * second prompts for each such record and adds each password that works, so later records it opens
 * are not asked.
 */
#include "filemenu/ExportPasswords.h"

#include "crypto/RecordCipher.h"
#include "document/RecordText.h"
#include "localization/Messages.h"

namespace scrivora {

namespace {

QByteArray storedText(pugi::xml_node element) {
    return recordBytes(QString::fromUtf8(element.first_child().value()));
}

// True when any password in the list deciphers the stored text; an empty list opens nothing.
bool opens(const QStringList& passwords, const QByteArray& stored) {
    for (const QString& password : passwords)
        if (decipherRecordText(password, stored)) return true;
    return false;
}

}  // namespace

std::optional<QStringList> ExportPasswords::ask(UserDialogs& dialogs, const std::vector<DocumentNode>& nodes,
                                                QStringList known) {
    std::vector<const DocumentNode*> closed;
    for (const DocumentNode& node : nodes)
        if (isEncryptedRecord(node.element) && !opens(known, storedText(node.element))) closed.push_back(&node);
    if (closed.empty()) return known;
    const std::optional<int> choice = dialogs.askChoice(
        MessageKind::Confirmation, Messages::text(QStringLiteral("sExportEncrypted")).arg(closed.size()),
        {Messages::text(QStringLiteral("sExportEnterPasswords")), Messages::text(QStringLiteral("sExportTitlesOnly"))});
    if (!choice) return std::nullopt;
    // Choice 1, titles only, returns the known list as it was.
    if (*choice != 0) return known;
    for (const DocumentNode* node : closed) {
        const QByteArray stored = storedText(node->element);
        // A password added for an earlier record may open this one too, so this record is not
        // asked.
        if (opens(known, stored)) continue;
        const std::optional<QString> password = dialogs.promptForText(
            {Messages::text(QStringLiteral("sExportTitle")),
             Messages::text(QStringLiteral("sExportRecordPassword")).arg(node->title), QString(), TextEcho::Masked});
        // Cancelling the prompt or leaving it empty skips just this record.
        if (!password || password->isEmpty()) continue;
        if (decipherRecordText(*password, stored))
            known << *password;
        else
            dialogs.showMessage(MessageKind::Warning,
                                Messages::text(QStringLiteral("sExportWrongPassword")).arg(node->title));
    }
    return known;
}

}  // namespace scrivora
