#include "print/RecordExport.h"

#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "editor/RecordEditor.h"
#include "language/LanguageFile.h"
#include "localization/Messages.h"


namespace scrivora {

FileDialogRequest RecordExport::saveDialogRequest(const QString& recordTitle) {
    FileDialogRequest request;
    request.title = QStringLiteral("Сохранить документ в файл RTF");
    request.filter = QStringLiteral("Файл RTF|*.rtf");
    // The dialog is made for each export, after the language was loaded: it takes the file's texts here.
    if (const LanguageFile* language = Messages::language()) {
        request.title = language->lookUp(QStringLiteral("SaveDialog_Topic"), QStringLiteral("title"));
        request.filter = language->lookUp(QStringLiteral("SaveDialog_Topic"), QStringLiteral("filter"));
    }
    request.defaultSuffix = QStringLiteral("rtf");
    // A dot in the title would be taken for the start of an extension, a slash for a folder.
    request.proposedName = QString(recordTitle).replace(u'.', u'-').replace(u'/', u'-');
    request.askBeforeReplacing = true;
    return request;
}

void RecordExport::mnu_ExportToRTFClick() {
    if (!recordTitle_) return;
    const std::optional<QString> target = dialogs_.chooseFileToSave(saveDialogRequest(*recordTitle_));
    if (!target) return;
    try {
        writeFileAtomically(*target, editor_.recordBytes());
    } catch (const DocumentError& error) {
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0009")) +
                                                     error.reason() +
                                                     Messages::text(QStringLiteral("string0010")));
    }
}

}  // namespace scrivora
