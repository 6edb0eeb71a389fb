/*
 * Turns a recovery copy into a question and the answer into content to restore or a removal from
 * the store. take walks the store's copies of the document and skips those whose file is gone or
 * that another process keeps. For the first copy left, it asks through answerChanged when the file
 * on disk is no longer the version the copy started from, and through answer otherwise. read gives
 * the copy's bytes, inflated when compressed, and shows a failure as a message rather than passing
 * it on. No and Discard remove the copy; a closed dialog keeps it.
 */
#include "filemenu/RecoveryOffer.h"

#include "dialogs/UserDialogs.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "localization/Messages.h"
#include "localization/ShownDates.h"
#include "safety/DocumentKey.h"

#include <QFileInfo>

namespace scrivora {

std::optional<RecoveryOffer::Restore> RecoveryOffer::take(const QString& documentPath) {
    for (const RecoveryCopy& copy : store_.copiesOf(documentPath)) {
        // Only the first copy that passes is asked about: every path below returns, whatever the
        // answer.
        if (!isPending(copy) || copy.isKeptByAnotherProcess()) continue;
        // The file is compared with the identity the copy recorded when it started, not by times.
        if (copy.startedFrom.stateOnDisk(copy.documentPath) == FileIdentity::DiskState::Changed)
            return answerChanged(copy, documentPath);
        std::optional<QByteArray> content = answer(
            copy,
            Messages::text(QStringLiteral("sRecoveryRestoreAsk"))
                .arg(QFileInfo(documentPath).fileName(), ShownDates::dateTime(copy.written.toLocalTime())));
        // No, a closed dialog or an unreadable copy all give nothing, and the file opens as it is.
        if (!content) return std::nullopt;
        // The file is still the one the copy started from, so the copy's content simply replaces
        // it.
        return Restore{copy, false, false, std::move(*content)};
    }
    return std::nullopt;
}

std::optional<RecoveryCopy> RecoveryOffer::newestPending(const QString& passedOver) const {
    // `passedOver` is made canonical before it is compared with each copy's path; an empty one
    // leaves no copy out.
    const QString passedOverPath = passedOver.isEmpty() ? QString() : DocumentKey::canonicalPath(passedOver);
    // The first copy in the order `list` gives that passes all three tests is returned.
    for (const RecoveryCopy& copy : store_.list())
        if (isPending(copy) && (passedOverPath.isEmpty() || copy.documentPath != passedOverPath) &&
            !copy.isKeptByAnotherProcess())
            return copy;
    return std::nullopt;
}

std::optional<QByteArray> RecoveryOffer::takeNewDocument(const RecoveryCopy& copy) {
    return answer(copy, Messages::text(QStringLiteral("sRecoveryNewDocumentAsk"))
                            .arg(ShownDates::dateTime(copy.written.toLocalTime())));
}

// An enciphered document's content is no XML before its password opens it.
std::optional<bool> RecoveryOffer::isEnciphered(const RecoveryCopy& copy) {
    const std::optional<QByteArray> content = read(copy);
    if (!content) return std::nullopt;
    // read has already inflated a compressed copy, so any form other than plain XML that is left
    // is taken as enciphered.
    return detectOuterForm(*content) != OuterForm::UncompressedXml;
}

// One whose file is gone has nothing to be restored into.
bool RecoveryOffer::isPending(const RecoveryCopy& copy) {
    // A new document never saved has no path and is always pending.
    return copy.documentPath.isEmpty() || QFileInfo(copy.documentPath).isFile();
}

// Merging keeps what both hold, so it is what Enter chooses; the copy as it is leaves the file's
// version to the next save's question.
std::optional<RecoveryOffer::Restore> RecoveryOffer::answerChanged(const RecoveryCopy& copy,
                                                                   const QString& documentPath) {
    const QString question =
        Messages::text(QStringLiteral("sRecoveryFileChangedAsk"))
            .arg(QFileInfo(documentPath).fileName(), ShownDates::dateTime(copy.written.toLocalTime()));
    const QStringList choices{Messages::text(QStringLiteral("sRecoveryMerge")),
                              Messages::text(QStringLiteral("sRecoveryRestoreAsIs")),
                              Messages::text(QStringLiteral("sRecoveryDiscard"))};
    // A closed dialog gives -1, which falls to the default case and keeps the copy.
    switch (dialogs_.askChoice(MessageKind::Warning, question, choices).value_or(-1)) {
        case 0:
            // A merge carries no content: only the copy itself goes with the answer.
            return Restore{copy, true, true, {}};
        case 1:
            // A copy that cannot be read breaks out and gives nothing, and it stays in the store.
            if (std::optional<QByteArray> content = read(copy)) return Restore{copy, true, false, *content};
            break;
        case 2:
            store_.remove(copy.key);
            break;
        default:
            break;
    }
    return std::nullopt;
}

std::optional<QByteArray> RecoveryOffer::answer(const RecoveryCopy& copy, const QString& question) {
    switch (dialogs_.askYesNo(MessageKind::Confirmation, question)) {
        case Answer::Yes:
            return read(copy);
        case Answer::No:
            // No removes the copy, so it is not offered again.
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
        // Bytes that are not compressed are returned as stored, plain XML or enciphered alike.
        if (detectOuterForm(bytes) != OuterForm::Compressed) return bytes;
        return DecompressStream(bytes);
    } catch (const DocumentError& error) {
        dialogs_.showMessage(MessageKind::Error,
                             Messages::text(QStringLiteral("sRecoveryUnreadable")) + error.reason());
        return std::nullopt;
    }
}

}  // namespace scrivora
