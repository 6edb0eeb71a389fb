#include "app/DocumentSaver.h"

#include "app/DocumentCaption.h"
#include "app/TMainForm.h"
#include "dialogs/BusyIndicator.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"

#include <QFileInfo>

namespace scrivora {

void DocumentSaver::SaveDocument(bool saveAs) {
    DocumentState& document = form_.document();
    if (!document.isOpen()) return;
    form_.TreeView1Changing(false);
    const std::optional<QString> target = chooseTarget(saveAs);
    if (!target) return;
    // Save As leaves the document bound to its old file: the next Save writes there.
    if (document.currentFileName.isEmpty()) document.currentFileName = *target;
    try {
        writeDocument(*target);
    } catch (const DocumentError& error) {
        reportWriteFailure(error.reason());
        return;
    }
    if (!form_.widgets().RichEdit_Content->isReadOnly()) form_.mnu_LockClick();
    if (saveAs) reportSavedAs(*target);
}

std::optional<QString> DocumentSaver::chooseTarget(bool saveAs) {
    const DocumentState& document = form_.document();
    if (!saveAs && !document.currentFileName.isEmpty()) return document.currentFileName;
    UserDialogs& dialogs = form_.dialogs();
    const std::optional<QString> chosen = dialogs.chooseFileToSave(form_.saveDialogRequest());
    if (!chosen) return std::nullopt;
    if (QFileInfo::exists(*chosen) &&
        dialogs.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0061"))) == Answer::No)
        return std::nullopt;
    return chosen;
}

void DocumentSaver::writeDocument(const QString& target) {
    DocumentState& document = form_.document();
    BusyIndicator busy(&form_);
    form_.setWindowTitle(documentCaption(form_.baseCaption(), target, !document.filePassword.isEmpty()));
    document.savedXmlText = saveDocumentFile(document.XMLData, target, document.filePassword);
}

// The write is atomic, so the old file is intact; the saved text was not replaced, so the document
// still counts as changed and can be saved again elsewhere. The report names the file and the
// system's reason in the words the export uses for the same failure.
void DocumentSaver::reportWriteFailure(const QString& reason) {
    form_.dialogs().showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0009")) + reason +
                                                        Messages::text(QStringLiteral("string0010")));
}

void DocumentSaver::reportSavedAs(const QString& target) {
    const QString report = Messages::text(QStringLiteral("string0062"));
    // The built-in text ends in the opening quotation mark; a translated one is followed by a blank
    // and the quoted name.
    const QString name =
        form_.isLanguageLoaded() ? QStringLiteral(" \"%1\"").arg(target) : target + QLatin1Char('"');
    form_.dialogs().showMessage(MessageKind::Information, report + name);
}

}  // namespace scrivora
