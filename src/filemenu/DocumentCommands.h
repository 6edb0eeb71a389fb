#pragma once

#include <QString>

namespace scrivora {

class DocumentWindow;
struct DocumentState;
class RecordTree;
class UserDialogs;

// The File menu's commands that open, create and close documents.
class DocumentCommands {
public:
    DocumentCommands(DocumentWindow& window, DocumentState& document, UserDialogs& dialogs, RecordTree& tree)
        : window_(window), document_(document), dialogs_(dialogs), tree_(tree) {}

    // Closes the open document (it may ask to save), then opens `fileName` after asking whether it is
    // plain or encrypted. A name of no existing file is ignored, and nothing is opened while the old
    // document stays open.
    void OpenDocumentFile(const QString& fileName);
    // The question plain/encrypted and the open, for a file that exists while no document is open.
    void openAskingHow(const QString& fileName);
    // The open without the question, for a document whose kind is known.
    void openAs(const QString& fileName, bool encrypted);
    void mnu_OpenClick();
    void mnu_NewDocumentClick();
    // Closes the open document. A changed one is offered for saving first; the document stays open
    // when the user closes that question, or answers Yes and the save does not happen.
    void mnu_CloseFileClick();
    // Whether the window may close: a changed document is offered for saving as by Close File, and
    // then the user is asked whether to leave the program.
    bool FormCloseQuery();
    // Closes the open document, if any; false when it stays open.
    bool closeOpenDocument();

private:
    // A label edit still open is confirmed, then a changed document is offered for saving; false
    // when the document must stay open.
    bool settleChanges();
    bool askToSave();

    DocumentWindow& window_;
    DocumentState& document_;
    UserDialogs& dialogs_;
    RecordTree& tree_;
};

}  // namespace scrivora
