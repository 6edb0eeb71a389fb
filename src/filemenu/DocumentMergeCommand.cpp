/*
 * Merges another document file into the open one. The other file is read, a common base is looked
 * for, and mergeDocuments combines base, open document and other file into a result that replaces
 * the model's content when it differs. The base is a given backup, else a backup the two files
 * share, else, for the document's own file, the bytes last read from it; with none the merge is
 * two-way. Merging the document's own file also records that file's identity and bytes as the
 * version read. Failures show a message box and return false.
 */
#include "filemenu/DocumentMergeCommand.h"

#include "dialogs/TextPrompts.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "filemenu/MergeBase.h"
#include "localization/Messages.h"
#include "localization/ShownDates.h"
#include "merge/DocumentMerge.h"
#include "merge/DocumentVersion.h"
#include "safety/FileIdentity.h"
#include "window/DocumentState.h"

namespace scrivora {

bool DocumentMergeCommand::mnu_MergeDocumentClick() {
    if (!document_.isOpen()) return false;
    // The stored request is copied, so the title set here leaves openDialog_ unchanged.
    FileDialogRequest request = openDialog_;
    request.title = Messages::text(QStringLiteral("sMergeDocumentTitle"));
    const std::optional<QString> fileName = dialogs_.chooseFileToOpen(request);
    return fileName && mergeWith(*fileName);
}

bool DocumentMergeCommand::mergeWith(const QString& fileName, const QString& baseFile) {
    // A false result from storeShownRecord_ stops the merge before anything is read.
    if (!document_.isOpen() || !storeShownRecord_()) return false;
    // Taken before the read: should the file change again meanwhile, the next save still asks.
    const bool ownFile = fileName == document_.currentFileName;
    QByteArray bytes;
    // Only the document's own file gets an identity and its bytes; any other file gets a
    // default-constructed identity.
    const FileIdentity identity = ownFile ? FileIdentity::ofReadableFile(fileName, &bytes) : FileIdentity();
    const std::unique_ptr<DocumentVersion> other = readOther(fileName);
    if (!other) return false;
    const std::optional<QString> basePath =
        !baseFile.isEmpty()
            ? baseFile
            : MergeBase::sharedBackup(document_.currentFileName, fileName, document_.versionsHad);
    // An explicit baseFile is preferred over a shared backup, and a backup that fails to open
    // gives no base here.
    const std::unique_ptr<DocumentVersion> backup = basePath ? readBase(*basePath) : nullptr;
    // The version read is one theirs descends from when theirs is the file as another program left it.
    const std::unique_ptr<XmlDocument> read = !backup && ownFile ? readVersionRead() : nullptr;
    // With neither a backup nor a version read, base is null and the merge has no common ancestor.
    const XmlDocument* base = backup ? &backup->document() : read.get();
    MergeResult result;
    try {
        // The window's reader sees the conflict's date as the interface writes dates.
        const QDateTime now = QDateTime::currentDateTime();
        result = mergeDocuments(base, document_.XMLData, other->document(), {now, ShownDates::dateTime(now)});
    } catch (const DocumentError& error) {
        dialogs_.showMessage(MessageKind::Error,
                             Messages::text(QStringLiteral("sMergeDocumentBroken")).arg(error.reason()));
        return false;
    }
    // Compared as XML text, so a merge that brings nothing new leaves the model as it is.
    if (result.document->xmlText() != document_.XMLData.xmlText())
        document_.model.replaceContent(result.document->documentElement(), QStringLiteral("sStepMerge"));
    if (!identity.isNull()) {
        // The identity is the one taken before the read, paired with the text of the version that
        // was merged.
        document_.noteDiskVersion(identity, other->document().xmlText());
        document_.readBytes = std::move(bytes);
    }
    dialogs_.showMessage(MessageKind::Information, report(result));
    return true;
}

QString DocumentMergeCommand::report(const MergeResult& result) {
    const MergeCounts& counts = result.counts;
    // For example, 3 added, 1 changed, 0 deleted and 2 conflicts fill the four places in that
    // order, and the conflicts note follows.
    QString text = Messages::text(QStringLiteral("sMergeDocumentDone"))
                       .arg(counts.added)
                       .arg(counts.changed)
                       .arg(counts.deleted)
                       .arg(counts.conflicts);
    if (counts.conflicts > 0) text += u'\r' + Messages::text(QStringLiteral("sMergeDocumentConflicts"));
    QStringList reordered;
    // Nodes whose order conflicted are named in quotes by their title attribute, or by their
    // element name when they have no title.
    for (const NodeChange& change : result.changes)
        if (change.what & OrderConflict)
            reordered << u'"' +
                             QString::fromUtf8(
                                 change.after.attribute("title").as_string(change.after.name())) +
                             u'"';
    if (!reordered.isEmpty())
        text +=
            u'\r' +
            Messages::text(QStringLiteral("sMergeDocumentOrders")).arg(reordered.join(QStringLiteral(", ")));
    return text;
}

// An encrypted document that the open one's password does not open is asked a password of its own.
std::unique_ptr<DocumentVersion> DocumentMergeCommand::readOther(const QString& fileName) {
    try {
        // The open document's password is tried first, so a file under the same password opens
        // without a question.
        QStringList passwords{document_.filePassword.view().toString()};
        auto version = std::make_unique<DocumentVersion>(fileName, passwords);
        if (!version->locked()) return version;
        const std::optional<QString> password =
            PromptForPassword(dialogs_, Messages::text(QStringLiteral("string0051")),
                              Messages::text(QStringLiteral("string0052")));
        // A cancelled or empty password ends the merge without a message; if the typed one also
        // fails, the string0053 message is shown.
        if (!password || password->isEmpty()) return nullptr;
        version = std::make_unique<DocumentVersion>(fileName, QStringList{*password});
        if (!version->locked()) return version;
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0053")));
    } catch (const DocumentError& error) {
        dialogs_.showMessage(MessageKind::Error,
                             Messages::text(QStringLiteral("sMergeDocumentUnreadable")).arg(error.reason()));
    }
    return nullptr;
}

// Under the password the file was read or written with, which a password changed since need not be.
std::unique_ptr<XmlDocument> DocumentMergeCommand::readVersionRead() const {
    // Nothing was kept from the file, so there is no version read to serve as a base.
    if (document_.readBytes.isEmpty()) return nullptr;
    try {
        const QByteArray& bytes = document_.readBytes;
        // The bytes are as they were on disk: decompressed when compressed, then deciphered with
        // savedPassword when the content is encrypted.
        QByteArray content =
            detectOuterForm(bytes) == OuterForm::Compressed ? DecompressStream(bytes) : bytes;
        const bool encrypted = isEncryptedContent(content);
        const QString password = document_.savedPassword.view().toString();
        auto version = std::make_unique<XmlDocument>();
        loadDocumentContent(*version, std::move(content), encrypted ? &password : nullptr);
        return version;
    } catch (const DocumentError&) {
        // A version read that no longer loads gives no base.
        return nullptr;
    }
}

// A backup that cannot be read leaves the merge two-way rather than stop it.
std::unique_ptr<DocumentVersion> DocumentMergeCommand::readBase(const QString& fileName) {
    try {
        auto version = std::make_unique<DocumentVersion>(
            fileName, QStringList{document_.filePassword.view().toString()});
        // A backup that the open document's password does not unlock is not used as a base.
        return version->locked() ? nullptr : std::move(version);
    } catch (const DocumentError&) {
        return nullptr;
    }
}

}  // namespace scrivora
