/*
 * Declares the one-line text prompt dialog and gives access to its label, edit and buttons, so
 * callers can read or drive them directly.
 */
#pragma once

#include "dialogs/UserDialogs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace scrivora {

// The modal one-line input box behind PromptForText.
class TextPromptDialog : public QDialog {
    Q_OBJECT

public:
    // Caps both what the user types and the initial text, which is cut to this length.
    static constexpr int MaxTextLength = 255;

    explicit TextPromptDialog(const TextPromptRequest& request, QWidget* parent = nullptr);

    QString text() const;
    QLabel* promptLabel() const { return promptLabel_; }
    QLineEdit* textEdit() const { return textEdit_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    // Child widgets owned by the dialog through Qt parentage; the pointers stay valid for as long
    // as the dialog lives.
    QLabel* promptLabel_;
    QLineEdit* textEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

}  // namespace scrivora
