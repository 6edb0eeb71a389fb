/*
 * Converts a chosen document file to the compressed form in place. A file already compressed gets
 * a warning; otherwise the user confirms, the file is rewritten under a busy indicator, and the
 * outcome is reported.
 */
#include "filemenu/FileConverter.h"

#include "dialogs/BusyIndicator.h"
#include "document/Compression.h"
#include "document/SafeFile.h"
#include "localization/Messages.h"

#include <QFileInfo>

namespace scrivora {

void FileConverter::mnu_ConvertFileToNewFormatClick() {
    UserDialogs& dialogs = dialogs_;
    const std::optional<QString> chosen = dialogs.chooseFileToOpen(openDialog_);
    // A cancelled dialog or a path that is not a regular file ends silently.
    if (!chosen || !QFileInfo(*chosen).isFile()) return;
    try {
        const QByteArray data = readWholeFile(*chosen);
        if (detectOuterForm(data) == OuterForm::Compressed) {
            dialogs.showMessage(MessageKind::Warning, Messages::text(QStringLiteral("string0071")));
            return;
        }
        if (dialogs.askYesNo(MessageKind::Confirmation, Messages::text(QStringLiteral("string0068"))) !=
            Answer::Yes)
            return;
        {
            BusyIndicator busy(&busyHost_);
            CompressToFile(*chosen, data);
        }
        dialogs.showMessage(MessageKind::Information, Messages::text(QStringLiteral("string0069")));
    } catch (const std::exception&) {
        dialogs.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0070")));
    }
}

}  // namespace scrivora
