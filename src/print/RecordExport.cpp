/*
 * Builds the RTF save-dialog request from the designed defaults and the record title, then writes
 * the editor's record bytes to the chosen file. A failed write is reported as an error message.
 */
#include "print/RecordExport.h"

#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"

namespace scrivora {

FileDialogRequest RecordExport::designedDialog() {
    FileDialogRequest dialog;
    dialog.title = QStringLiteral("Сохранить документ в файл RTF");
    dialog.filter = QStringLiteral("Файл RTF|*.rtf");
    dialog.defaultSuffix = QStringLiteral("rtf");
    dialog.askBeforeReplacing = true;
    return dialog;
}

FileDialogRequest RecordExport::saveDialogRequest(const QString& recordTitle) const {
    FileDialogRequest request = dialog_;
    // A dot in the title would be taken for the start of an extension, a slash for a folder.
    request.proposedName = QString(recordTitle).replace(u'.', u'-').replace(u'/', u'-');
    return request;
}

void RecordExport::mnu_ExportToRTFClick() {
    // When no record is shown, no dialog opens; when the dialog is cancelled, nothing is written.
    if (!recordTitle_) return;
    const std::optional<QString> target = dialogs_.chooseFileToSave(saveDialogRequest(*recordTitle_));
    if (!target) return;
    try {
        writeFileAtomically(*target, editor_.recordBytes());
    } catch (const DocumentError& error) {
        // The failure reason stands between two language strings; any other exception passes to
        // the caller.
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0009")) +
                                                     error.reason() +
                                                     Messages::text(QStringLiteral("string0010")));
    }
}

}  // namespace scrivora
