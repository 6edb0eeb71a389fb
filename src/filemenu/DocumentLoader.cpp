#include "filemenu/DocumentLoader.h"

#include "dialogs/BusyIndicator.h"
#include "dialogs/TextPrompts.h"
#include "document/Compression.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "filemenu/RecoveryOffer.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"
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
    try {
        std::optional<Source> source =
            XMLFile == NewDocumentTemplateName ? templateSource() : fileSource(XMLFile, crypt);
        if (!source) return false;
        const bool restored = XMLFile != NewDocumentTemplateName && restoreRecoveryCopy(*source, XMLFile);
        openSource(std::move(*source), XMLFile);
        if (restored) parts_.document.markRestored();
        return true;
    } catch (const DocumentError& error) {
        reportFailure(crypt, error.kind() == DocumentError::Kind::TooLarge ? error.reason() : QString());
        return false;
    } catch (const std::exception&) {
        reportFailure(crypt);
        return false;
    }
}

bool DocumentLoader::reloadFromDisk() {
    const QString fileName = parts_.document.currentFileName;
    const SecretText password = parts_.document.filePassword;
    return openAgain(fileName, fileName, password);
}

bool DocumentLoader::openBackup(const QString& backupFile, const QString& documentPath,
                                const SecretText& password) {
    if (!openAgain(backupFile, documentPath, password)) return false;
    parts_.document.markRestored();
    return true;
}

// The password is one the document was opened with, so a failure is reported as a damaged file.
bool DocumentLoader::openAgain(const QString& file, const QString& documentPath, const SecretText& password) {
    parts_.window.showNoDocument();
    const bool encrypted = !password.isEmpty();
    std::optional<QString> typed;
    if (encrypted) typed = password.view().toString();
    try {
        parts_.document.filePassword = password;
        openSource(Source{readDocumentFile(file).content, std::move(typed)}, documentPath);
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
    source.password = PromptForPassword(parts_.dialogs, Messages::text(QStringLiteral("string0051")),
                                        Messages::text(QStringLiteral("string0052")));
    if (!source.password || source.password->isEmpty()) return std::nullopt;
    parts_.document.filePassword = SecretText(*source.password);
    return source;
}

// The copy opens with the password the file was opened with, which is the one it is enciphered under.
bool DocumentLoader::restoreRecoveryCopy(Source& source, const QString& fileName) {
    if (!parts_.offerRecovery) return false;
    std::optional<QByteArray> copy = RecoveryOffer(parts_.dialogs).take(fileName);
    if (!copy) return false;
    source.content = std::move(*copy);
    return true;
}

// A file still in the old uncompressed XML form is rewritten compressed before it is read further.
QByteArray DocumentLoader::readConvertingOldFormat(const QString& fileName) {
    DocumentFileContent file;
    {
        BusyIndicator busy(&parts_.busyHost);
        file = readDocumentFile(fileName);
    }
    if (file.form == OuterForm::UncompressedXml) {
        parts_.dialogs.showMessage(MessageKind::Information, Messages::text(QStringLiteral("string0072")));
        BusyIndicator busy(&parts_.busyHost);
        CompressToFile(fileName, file.content);
    }
    return file.content;
}

void DocumentLoader::openSource(Source source, const QString& XMLFile) {
    DocumentState& document = parts_.document;
    RecordTree& tree = parts_.tree;
    BusyIndicator busy(&parts_.busyHost);
    // The typed password lives on in filePassword alone, also when it turns out to be wrong.
    const auto wipeTyped = qScopeGuard([&source] {
        if (source.password) SecretText::wipe(*source.password);
    });
    loadDocumentContent(document.XMLData, std::move(source.content),
                        source.password ? &*source.password : nullptr);
    busy.setProgress(ParsedProgress);
    tree.BuildTreeFromXml(document.XMLData, [&busy](int percent) {
        busy.setProgress(ParsedProgress + percent * TreeProgressShare / 100);
    });
    document.markSaved(document.XMLData.xmlText());
    if (XMLFile != NewDocumentTemplateName) {
        document.currentFileName = XMLFile;
        document.diskIdentity = FileIdentity::ofFile(XMLFile);
    }
    tree.setEnabled(true);
}

void DocumentLoader::reportFailure(bool crypt, const QString& detail) {
    parts_.window.showNoDocument();
    const QString message =
        Messages::text(crypt ? QStringLiteral("string0053") : QStringLiteral("string0012"));
    parts_.dialogs.showMessage(MessageKind::Error,
                                detail.isEmpty() ? message : message + QStringLiteral("\n\n") + detail);
}

}  // namespace scrivora
