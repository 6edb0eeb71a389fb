#include "filemenu/DocumentSaver.h"

#include "dialogs/BackgroundWork.h"
#include "dialogs/BusyIndicator.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "filemenu/ContentOnDisk.h"
#include "filemenu/DocumentCaption.h"
#include "localization/Messages.h"
#include "records/RecordSwitcher.h"
#include "records/RecordTree.h"
#include "safety/DocumentBackups.h"
#include "safety/SafetyOptions.h"
#include "window/DocumentState.h"
#include "window/EditorLock.h"
#include "window/MainFormWidgets.h"

#include <QDateTime>
#include <QFileInfo>
#include <QWidget>

#include <utility>
#include <vector>

namespace scrivora {

bool DocumentSaver::SaveDocument(bool saveAs) {
    if (!document_.isOpen()) return false;
    widgets_.TreeView1->confirmLabelEdit();
    RecordSwitcher(document_, dialogs_, widgets_).CommitCurrentRecord(false);
    const std::optional<QString> target = chooseTarget(saveAs);
    if (!target) return false;
    // Save As leaves the document bound to its old file: the next Save writes there.
    if (document_.currentFileName.isEmpty()) document_.currentFileName = *target;
    try {
        writeDocument(*target);
    } catch (const DocumentError& error) {
        reportWriteFailure(error.reason());
        return false;
    } catch (const BackgroundWork::Cancelled&) {
        return false;
    }
    lockEditor(widgets_);
    if (saveAs) reportSavedAs(*target);
    return true;
}

// A document opened read-only is saved only to another file.
std::optional<QString> DocumentSaver::chooseTarget(bool saveAs) {
    if (!saveAs && !document_.currentFileName.isEmpty() && !document_.readOnly)
        return changedOnDisk() ? targetOverChangedFile() : document_.currentFileName;
    const std::optional<QString> chosen = dialogs_.chooseFileToSave(window_.saveDialog);
    if (!chosen) return std::nullopt;
    // Only Yes replaces an existing file; Esc, or closing the box, keeps it as No does.
    if (QFileInfo::exists(*chosen) &&
        dialogs_.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0061"))) != Answer::Yes)
        return std::nullopt;
    return chosen;
}

// A file that is gone is no one's work: the save makes it again. A file where none was known (a
// recovery copy that did not record the file it started from) is someone's.
bool DocumentSaver::changedOnDisk() const {
    return ContentOnDisk::state(document_) == FileIdentity::DiskState::Changed;
}

// A merge keeps both versions of whatever both sides changed, so the file it then overwrites loses
// nothing; the version it replaces is kept as a backup besides.
std::optional<QString> DocumentSaver::targetOverChangedFile() {
    enum Choice { Overwrite, SaveElsewhere, Merge, Cancel };
    // The first is what Enter chooses: never the one that drops the other program's work.
    std::vector<std::pair<Choice, const char*>> offered;
    if (window_.mergeFileOnDisk) offered.emplace_back(Merge, "sSaveOverChangedMerge");
    offered.insert(offered.end(), {{SaveElsewhere, "sSaveOverChangedSaveAs"},
                                   {Overwrite, "sSaveOverChangedOverwrite"},
                                   {Cancel, "ButtonCancel"}});
    QStringList texts;
    for (const auto& [choice, key] : offered) texts << Messages::text(QLatin1String(key));
    const std::optional<int> pressed = dialogs_.askChoice(
        MessageKind::Warning, Messages::text(QStringLiteral("sSaveOverChangedAsk")), texts);
    switch (pressed ? offered[*pressed].first : Cancel) {
        case Overwrite:
            return document_.currentFileName;
        case SaveElsewhere:
            return chooseTarget(true);
        case Merge:
            if (window_.mergeFileOnDisk()) return document_.currentFileName;
            break;
        case Cancel:
            break;
    }
    return std::nullopt;
}

// A large document takes seconds to write: it is written on another thread while the window paints,
// with the wait cursor and, after a moment, a progress bar that can cancel it until the file is
// complete (the old file is then untouched). The file it replaces is kept as a backup.
void DocumentSaver::writeDocument(const QString& target) {
    BusyIndicator busy(&window_.widget);
    window_.widget.setWindowTitle(
        documentCaption(window_.baseCaption, target, !document_.filePassword.isEmpty()));
    DocumentBackups backups(target, SafetyOptions::read().backups);
    document_.XMLData.stampUpdateDate(QDateTime::currentDateTime());
    const XmlDocument& xml = document_.XMLData;
    const QStringView password = document_.filePassword.view();
    QByteArray digest;
    BackgroundWork::run(
        busy,
        [&](const BackgroundWork::Progress& progress) {
            digest = writeDocumentFile(xml, target, password, progress, &backups);
        },
        true);
    document_.markSaved(std::move(digest));
    if (target == document_.currentFileName)
        document_.noteSavedTextOnDisk(FileIdentity::ofReadableFile(target));
}

// The write is atomic, so the old file is intact; the saved text was not replaced, so the document
// still counts as changed and can be saved again elsewhere. The report names the file and the
// system's reason in the words the export uses for the same failure.
void DocumentSaver::reportWriteFailure(const QString& reason) {
    dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0009")) + reason +
                                                 Messages::text(QStringLiteral("string0010")));
}

void DocumentSaver::reportSavedAs(const QString& target) {
    const QString report = Messages::text(QStringLiteral("string0062"));
    // The built-in text ends in the opening quotation mark; a translated one is followed by a blank
    // and the quoted name.
    const QString name =
        window_.languageLoaded ? QStringLiteral(" \"%1\"").arg(target) : target + QLatin1Char('"');
    dialogs_.showMessage(MessageKind::Information, report + name);
}

}  // namespace scrivora
