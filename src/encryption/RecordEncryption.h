#pragma once

#include <QString>

namespace scrivora {

struct DocumentState;
class PanelStatusBar;
class RecordEditor;
class UserDialogs;

// The tree's commands that encrypt the shown record, give it a new password and make it plain again.
// They act on the record the editor shows and take its text from the editor.
class RecordEncryption {
public:
    RecordEncryption(DocumentState& document, UserDialogs& dialogs, const RecordEditor& editor,
                     PanelStatusBar& statusBar)
        : document_(document), dialogs_(dialogs), editor_(editor), statusBar_(statusBar) {}

    void mnu_tree_CryptRecordClick();
    void mnu_tree_ChangePasswordRecordClick();
    void mnu_tree_DeCryptRecordClick();

    // Whether the commands would act on the shown record: encrypting a plain one, changing the password
    // of or decrypting an encrypted one whose password was given.
    bool canEncrypt() const { return shownRecordIs(RecordState::Plain); }
    bool canChangePasswordOrDecrypt() const { return shownRecordIs(RecordState::Open); }

private:
    enum class RecordState { Plain, Open };
    // True when a record is shown, it holds text and it is in `state`: plain, or encrypted with its
    // password known.
    bool shownRecordIs(RecordState state) const;
    // False when the shown element holds no record text.
    bool encryptShownRecord(const QString& password);
    bool confirmDecryption();

    DocumentState& document_;
    UserDialogs& dialogs_;
    const RecordEditor& editor_;
    PanelStatusBar& statusBar_;
};

}  // namespace scrivora
