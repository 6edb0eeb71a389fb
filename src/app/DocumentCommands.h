#pragma once

#include <QString>

namespace scrivora {

class TMainForm;

// The File menu's commands that open, create and close documents.
class DocumentCommands {
public:
    explicit DocumentCommands(TMainForm& form) : form_(form) {}

    // Closes the open document (it may ask to save), then opens `fileName` after asking whether it is
    // plain or encrypted. A name of no existing file is ignored.
    void OpenDocumentFile(const QString& fileName);
    // The question plain/encrypted and the open, for a file that exists while no document is open.
    void openAskingHow(const QString& fileName);
    void mnu_OpenClick();
    void mnu_NewDocumentClick();
    void mnu_CloseFileClick();

private:
    TMainForm& form_;
};

}  // namespace scrivora
