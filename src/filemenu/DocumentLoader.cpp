#include "filemenu/DocumentLoader.h"
#include "crypto/Cipher.h"
#include "crypto/ScopedWipe.h"
#include "dialogs/BackgroundWork.h"
#include "dialogs/BusyIndicator.h"
#include "dialogs/TextPrompts.h"
#include "document/Compression.h"
#include "document/ContentDigest.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "filemenu/ChosenBackup.h"
#include "filemenu/RecoveryOffer.h"
#include "localization/Messages.h"
#include "localization/ShownDates.h"
#include "records/RecordTree.h"
#include "safety/DocumentBackups.h"
#include "window/DocumentState.h"
#include "window/DocumentWindow.h"

#include <QScopeGuard>

namespace scrivora {

namespace {

// Shares of the progress bar: reading and parsing first, then building the tree.
constexpr int ParsedProgress = 10;
constexpr int TreeProgressShare = 100 - ParsedProgress;

}  // namespace

bool DocumentLoader::LoadListInTreeViewFromXMLFile(const QString& XMLFile, bool crypt) {
    parts_.window.showNoDocument();
    QByteArray fileContent;  // as read: a failure tells a damaged file from a wrong password by it
    try {
        std::optional<Source> source =
            XMLFile == NewDocumentTemplateName ? templateSource() : fileSource(XMLFile, crypt);
        if (!source) return false;
        fileContent = source->content;
        if (XMLFile != NewDocumentTemplateName) restoreRecoveryCopy(*source, XMLFile);
        const bool replaced = restored_ && !restored_->merge;
        openSource(std::move(*source), XMLFile, !replaced);
        if (replaced) holdRestoredCopy();
        return true;
    } catch (const DocumentError& error) {
        if (fileIsDamaged(error.kind(), crypt, fileContent)) return offerBackup(XMLFile, crypt);
        reportFailure(crypt, error.kind() == DocumentError::Kind::TooLarge ? error.reason() : QString());
        return false;
    } catch (const std::exception&) {
        reportFailure(crypt);
        return false;
    }
}

// A wrong password, or an encrypted file opened as a plain one, fails as a damaged file does while the
// file is intact: a backup saved over it would replace newer work, so only damaged bytes offer one.
// The right password deciphers even a damaged file into XML up to the damage; a wrong one never does.
bool DocumentLoader::fileIsDamaged(DocumentError::Kind kind, bool crypt, const QByteArray& content) const {
    switch (kind) {
        case DocumentError::Kind::Unreadable:
        case DocumentError::Kind::DamagedCompression:
            return true;
        case DocumentError::Kind::NotXml:
        case DocumentError::Kind::BadStructure: {
            if (!crypt) return !isEncryptedContent(content);
            QByteArray deciphered = DecryptWithPassword(parts_.document.filePassword.view(), content);
            const bool xml = detectOuterForm(deciphered) == OuterForm::UncompressedXml;
            ScopedWipe::release(deciphered);
            return xml;
        }
        default:
            return false;
    }
}

// A damaged or cut-off file need not end the work: the newest backup that opens with the password
// typed for the file is offered in its place. A file found damaged before its password was asked for
// asks for it now. The backup opens as a changed document bound to the file, so that a save mends it.
bool DocumentLoader::offerBackup(const QString& XMLFile, bool crypt) {
    SecretText password = parts_.document.filePassword;  // the failure's report forgets it
    parts_.window.showNoDocument();
    const DocumentBackups backups(XMLFile, BackupPolicy());
    std::optional<BackupFile> backup;
    if (XMLFile != NewDocumentTemplateName && backups.hasAny() && (!crypt || askBackupPassword(password))) {
        QString typed = password.view().toString();
        backup = backups.newestReadable(typed);
        SecretText::wipe(typed);
    }
    if (!backup) {
        reportFailure(crypt);
        return false;
    }
    const QString question = failureText(crypt) + QStringLiteral("\n\n") +
                             Messages::text(QStringLiteral("sOpenBackupAsk"))
                                 .arg(ShownDates::dateTime(backup->saved.toLocalTime()))
                                 .arg(*backup->records);
    if (parts_.dialogs.askYesNo(MessageKind::Warning, question) != Answer::Yes) return false;
    QString typed = password.view().toString();
    std::optional<ChosenBackup> content = ChosenBackup::read(backup->path, typed);
    SecretText::wipe(typed);
    if (!content) {
        reportFailure(crypt);
        return false;
    }
    return openBackup(std::move(*content), XMLFile, password);
}

bool DocumentLoader::askBackupPassword(SecretText& password) {
    if (!password.isEmpty()) return true;
    std::optional<QString> typed =
        PromptForPassword(parts_.dialogs, Messages::text(QStringLiteral("string0051")),
                          Messages::text(QStringLiteral("string0052")));
    if (!typed || typed->isEmpty()) return false;
    password = SecretText(std::move(*typed));
    return true;
}

bool DocumentLoader::reloadFromDisk() {
    const QString fileName = parts_.document.currentFileName;
    const SecretText password = parts_.document.filePassword;
    return openAgain(fileName, fileName, password);
}

bool DocumentLoader::openBackup(ChosenBackup backup, const QString& documentPath,
                                const SecretText& password) {
    parts_.window.showNoDocument();
    try {
        parts_.document.filePassword = password;
        openSource(Source{std::move(backup.xml), std::nullopt}, documentPath, false);
    } catch (const std::exception&) {
        reportFailure(!password.isEmpty());
        return false;
    }
    parts_.document.markRestored();
    // What it holds is the backup's version, not the file's.
    parts_.document.versionsHad.clear();
    if (!backup.identity.isNull()) parts_.document.versionsHad = {backup.identity};
    return true;
}

bool DocumentLoader::openNewDocumentCopy(QByteArray content) {
    parts_.window.showNoDocument();
    const bool crypt = detectOuterForm(content) != OuterForm::UncompressedXml;
    try {
        std::optional<Source> source = Source{std::move(content), std::nullopt};
        if (crypt) source = askPassword(std::move(*source));
        if (!source) return false;
        openSource(std::move(*source), NewDocumentTemplateName, false);
        parts_.document.markRestored();
        return true;
    } catch (const std::exception&) {
        reportFailure(crypt);
        return false;
    }
}

// The password is one the document was opened with, so a failure is reported as a damaged file.
bool DocumentLoader::openAgain(const QString& file, const QString& documentPath, const SecretText& password) {
    parts_.window.showNoDocument();
    const bool encrypted = !password.isEmpty();
    std::optional<QString> typed;
    if (encrypted) typed = password.view().toString();
    try {
        parts_.document.filePassword = password;
        openSource(Source{readDocumentFile(file).content, std::move(typed)}, documentPath,
                   file == documentPath);
        return true;
    } catch (const std::exception&) {
        if (typed) SecretText::wipe(*typed);
        reportFailure(encrypted);
        return false;
    }
}

std::optional<DocumentLoader::Source> DocumentLoader::templateSource() const {
    return Source{newDocumentTemplate(parts_.englishTemplate), std::nullopt};
}

std::optional<DocumentLoader::Source> DocumentLoader::fileSource(const QString& fileName, bool crypt) {
    Source source{readConvertingOldFormat(fileName), std::nullopt};
    if (!crypt) return source;
    return askPassword(std::move(source));
}

// A cancelled or empty password opens nothing.
std::optional<DocumentLoader::Source> DocumentLoader::askPassword(Source source) {
    source.password = PromptForPassword(parts_.dialogs, Messages::text(QStringLiteral("string0051")),
                                        Messages::text(QStringLiteral("string0052")));
    if (!source.password || source.password->isEmpty()) return std::nullopt;
    parts_.document.filePassword = SecretText(*source.password);
    return source;
}

// The copy opens with the password the file was opened with, which is the one it is enciphered under.
// A copy to be merged leaves the file's content as it is: the merge follows the open.
void DocumentLoader::restoreRecoveryCopy(Source& source, const QString& fileName) {
    if (!parts_.offerRecovery) return;
    restored_ = RecoveryOffer(parts_.dialogs).take(fileName);
    if (restored_ && !restored_->merge) source.content = std::move(restored_->content);
}

// The document descends from the version of the file the copy started from, not from the one on disk
// now: that stays the version read, so that a save over another one asks first. The file's bytes are
// still that version's, as a merge base, while the file is the same.
void DocumentLoader::holdRestoredCopy() {
    DocumentState& document = parts_.document;
    document.markRestored();
    if (restored_->fileChanged) document.readBytes.clear();
    document.versionsHad.clear();
    document.noteDiskVersion(restored_->copy.startedFrom);
}

// A file still in the old uncompressed XML form is rewritten compressed before it is read further.
QByteArray DocumentLoader::readConvertingOldFormat(const QString& fileName) {
    DocumentFileContent file;
    {
        BusyIndicator busy(&parts_.busyHost);
        BackgroundWork::run(
            busy, [&](const BackgroundWork::Progress&) { file = readDocumentFile(fileName); }, false);
    }
    if (file.form == OuterForm::UncompressedXml) {
        parts_.dialogs.showMessage(MessageKind::Information, Messages::text(QStringLiteral("string0072")));
        BusyIndicator busy(&parts_.busyHost);
        CompressToFile(fileName, file.content);
    }
    return file.content;
}

void DocumentLoader::openSource(Source source, const QString& XMLFile, bool holdsFile) {
    DocumentState& document = parts_.document;
    RecordTree& tree = parts_.tree;
    BusyIndicator busy(&parts_.busyHost);
    // The typed password lives on in filePassword alone, also when it turns out to be wrong.
    const auto wipeTyped = qScopeGuard([&source] {
        if (source.password) SecretText::wipe(*source.password);
    });
    // Deciphered and parsed on another thread into a document of its own, which nothing on the window's
    // thread can see until it is whole.
    XmlDocument loaded;
    BackgroundWork::run(
        busy,
        [&](const BackgroundWork::Progress&) {
            loadDocumentContent(loaded, std::move(source.content),
                                source.password ? &*source.password : nullptr);
        },
        false);
    document.XMLData = std::move(loaded);
    busy.setProgress(ParsedProgress);
    tree.BuildTreeFromXml(document.XMLData, [&busy](int percent) {
        busy.setProgress(ParsedProgress + percent * TreeProgressShare / 100);
    });
    document.markSaved(ContentDigest::of(document.XMLData));
    if (XMLFile != NewDocumentTemplateName) {
        document.currentFileName = XMLFile;
        QByteArray bytes;
        const FileIdentity identity = FileIdentity::ofFile(XMLFile, holdsFile ? &bytes : nullptr);
        if (holdsFile)
            document.noteSavedTextOnDisk(identity);
        else
            document.noteDiskVersion(identity);
        document.readBytes = std::move(bytes);
    }
    tree.setEnabled(true);
}

QString DocumentLoader::failureText(bool crypt) {
    return Messages::text(crypt ? QStringLiteral("string0053") : QStringLiteral("string0012"));
}

void DocumentLoader::reportFailure(bool crypt, const QString& detail) {
    parts_.window.showNoDocument();
    const QString message = failureText(crypt);
    parts_.dialogs.showMessage(MessageKind::Error,
                                detail.isEmpty() ? message : message + QStringLiteral("\n\n") + detail);
}

}  // namespace scrivora
