#pragma once

#include "search/TextReplacer.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace scrivora {

class UserDialogs;

// The find-and-replace dialog of a text control: modeless, made on its first use as the control's
// child and then shown again with the texts and options it had. It works on whatever text the control
// holds at the moment, so it can stay open while the user moves from record to record.
class ReplaceDialog : public QDialog {
    Q_OBJECT

public:
    ReplaceDialog(QTextEdit& editor, UserDialogs& dialogs);

    // Shows the dialog; a non-empty `findText` replaces the text it had.
    void showFor(const QString& findText);

    void FindNextButtonClick();
    void ReplaceButtonClick();
    void ReplaceAllButtonClick();

    QLineEdit* FindText_Edit = nullptr;
    QLineEdit* ReplaceText_Edit = nullptr;
    QCheckBox* WholeWord_CheckBox = nullptr;
    QCheckBox* MatchCase_CheckBox = nullptr;
    QRadioButton* Up_RadioButton = nullptr;
    QRadioButton* Down_RadioButton = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void buildControls();
    ReplaceRequest request() const;
    void reportNotFound();
    // Moves the dialog aside when it covers the selection just found.
    void uncoverSelection();

    QTextEdit& editor_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
