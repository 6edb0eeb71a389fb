#pragma once

#include "dialogs/UserDialogs.h"

namespace scrivora {

class RecordEditor;

// Writes the record the editor shows to an RTF file of its own, for other programs to open.
class RecordExport {
public:
    // No title: the editor shows no record.
    RecordExport(const RecordEditor& editor, std::optional<QString> recordTitle, UserDialogs& dialogs)
        : editor_(editor), recordTitle_(recordTitle), dialogs_(dialogs) {}

    // The save dialog proposes the title with its dots made hyphens and asks before replacing a file;
    // the editor's content as it stands (edits not yet stored too) is written atomically, so a failed
    // export leaves a file it would have replaced intact.
    void mnu_ExportToRTFClick();

    // SaveDialog_Topic: its title, filter and default extension.
    static FileDialogRequest saveDialogRequest(const QString& recordTitle);

private:
    const RecordEditor& editor_;
    std::optional<QString> recordTitle_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
