#include "filemenu/RecoveryOffer.h"

#include "dialogs/UserDialogs.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "localization/Messages.h"

#include <QFileInfo>

namespace scrivora {

std::optional<QByteArray> RecoveryOffer::take(const QString& documentPath) {
    const std::optional<RecoveryCopy> copy = store_.find(RecoveryStore::keyOf(documentPath));
    // A copy older than the file was overtaken by a save the copy did not hear of.
    if (!copy || copy->written < QFileInfo(documentPath).lastModified().toUTC()) return std::nullopt;
    const QString question =
        Messages::text(QStringLiteral("sRecoveryRestoreAsk"))
            .arg(QFileInfo(documentPath).fileName(), dateText(copy->written.toLocalTime()));
    switch (dialogs_.askYesNo(MessageKind::Confirmation, question)) {
        case Answer::Yes:
            return read(*copy);
        case Answer::No:
            store_.remove(copy->key);
            break;
        case Answer::Closed:
            break;
    }
    return std::nullopt;
}

// A copy that cannot be read is kept: the file opens as it is, and nothing is lost unasked.
std::optional<QByteArray> RecoveryOffer::read(const RecoveryCopy& copy) {
    try {
        QByteArray bytes = store_.read(copy);
        if (detectOuterForm(bytes) != OuterForm::Compressed) return bytes;
        return DecompressStream(bytes);
    } catch (const DocumentError& error) {
        dialogs_.showMessage(MessageKind::Error,
                             Messages::text(QStringLiteral("sRecoveryUnreadable")) + error.reason());
        return std::nullopt;
    }
}

}  // namespace scrivora
