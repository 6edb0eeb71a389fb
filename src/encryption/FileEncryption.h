#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace scrivora {

struct DocumentState;
class UserDialogs;

// The File menu's commands that put the open document under a password, give it a new one and make it
// plain again. Each command that changes the password writes the document at once, so that the file
// on disk and the password held in memory agree; a failed write leaves the password as the command set
// it, and the next save writes the form the command asked for.
class FileEncryption {
public:
    struct Actions {
        // Stores the record being edited into the document, as a save does first.
        std::function<void()> storeShownRecord;
        // Saves the document to its own file.
        std::function<void()> saveDocument;
    };

    FileEncryption(UserDialogs& dialogs, DocumentState& document, Actions actions)
        : dialogs_(dialogs), document_(document), actions_(std::move(actions)) {}

    void mnu_CryptFileClick();
    void mnu_ChangePasswordFileClick();
    void mnu_DeCryptFileClick();

private:
    // Asks for the new password twice, with the texts of `captionId` and `promptId`, and saves the
    // document under it; nothing changes when the user cancels or the entries differ.
    void setNewPassword(const QString& captionId, const QString& promptId);

    UserDialogs& dialogs_;
    DocumentState& document_;
    Actions actions_;
};

}  // namespace scrivora
