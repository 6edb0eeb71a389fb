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
    if (!copy || !isPending(*copy)) return std::nullopt;
    return answer(*copy, Messages::text(QStringLiteral("sRecoveryRestoreAsk"))
                             .arg(QFileInfo(documentPath).fileName(), dateText(copy->written.toLocalTime())));
}

std::optional<RecoveryCopy> RecoveryOffer::newestPending(const QString& passedOver) const {
    const QString passedOverKey = passedOver.isEmpty() ? QString() : RecoveryStore::keyOf(passedOver);
    for (const RecoveryCopy& copy : store_.list())
        if (isPending(copy) && copy.key != passedOverKey && !copy.isKeptByAnotherProcess()) return copy;
    return std::nullopt;
}

std::optional<QByteArray> RecoveryOffer::takeNewDocument(const RecoveryCopy& copy) {
    return answer(
        copy,
        Messages::text(QStringLiteral("sRecoveryNewDocumentAsk")).arg(dateText(copy.written.toLocalTime())));
}

// An enciphered document's content is no XML before its password opens it.
std::optional<bool> RecoveryOffer::isEnciphered(const RecoveryCopy& copy) {
    const std::optional<QByteArray> content = read(copy);
    if (!content) return std::nullopt;
    return detectOuterForm(*content) != OuterForm::UncompressedXml;
}

// A copy older than its file was overtaken by a save the copy did not hear of; one whose file is gone
// has nothing to be restored into.
bool RecoveryOffer::isPending(const RecoveryCopy& copy) {
    if (copy.documentPath.isEmpty()) return true;
    const QFileInfo file(copy.documentPath);
    return file.isFile() && copy.written >= file.lastModified().toUTC();
}

std::optional<QByteArray> RecoveryOffer::answer(const RecoveryCopy& copy, const QString& question) {
    switch (dialogs_.askYesNo(MessageKind::Confirmation, question)) {
        case Answer::Yes:
            return read(copy);
        case Answer::No:
            store_.remove(copy.key);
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
