#pragma once

#include "dialogs/UserDialogs.h"

#include <utility>

namespace scrivora {

class RecordEditor;

// Writes the record the editor shows to an RTF file of its own, for other programs to open.
class RecordExport {
public:
    // No title: the editor shows no record. `dialog` is the main window's save dialog for RTF files,
    // as the language file left its title and filter.
    RecordExport(const RecordEditor& editor, std::optional<QString> recordTitle, UserDialogs& dialogs,
                 FileDialogRequest dialog = designedDialog())
        : editor_(editor),
          recordTitle_(std::move(recordTitle)),
          dialogs_(dialogs),
          dialog_(std::move(dialog)) {}

    // The save dialog proposes the title with its dots made hyphens and asks before replacing a file;
    // the editor's content as it stands (edits not yet stored too) is written atomically, so a failed
    // export leaves a file it would have replaced intact.
    void mnu_ExportToRTFClick();

    // SaveDialog_Topic as designed: its built-in title and filter, and its default extension.
    static FileDialogRequest designedDialog();
    // The dialog as this export shows it, proposing `recordTitle`.
    FileDialogRequest saveDialogRequest(const QString& recordTitle) const;

private:
    const RecordEditor& editor_;
    std::optional<QString> recordTitle_;
    UserDialogs& dialogs_;
    FileDialogRequest dialog_;
};

}  // namespace scrivora
