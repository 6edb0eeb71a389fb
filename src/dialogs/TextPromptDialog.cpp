#include "dialogs/TextPromptDialog.h"

#include "dialogs/MessageBoxLook.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivora {

// Builds the prompt: a word-wrapped plain-text label, a line edit limited to MaxTextLength that
// starts with the initial text selected, and localized OK and Cancel buttons wired to accept and
// reject.
TextPromptDialog::TextPromptDialog(const TextPromptRequest& request, QWidget* parent)
    : QDialog(parent), promptLabel_(new QLabel(request.prompt, this)), textEdit_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("PromptForText"));
    setWindowTitle(request.caption);

    promptLabel_->setWordWrap(true);
    // Plain text keeps a prompt that contains tags from being shown as rich text.
    promptLabel_->setTextFormat(Qt::PlainText);
    textEdit_->setMaxLength(MaxTextLength);
    // Cut to the limit beforehand: an initial text of 300 characters starts as its first 255.
    textEdit_->setText(request.initialText.left(MaxTextLength));
    textEdit_->selectAll();
    if (request.echo == TextEcho::Masked) textEdit_->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    cancelButton_ = buttons->button(QDialogButtonBox::Cancel);
    captionStandardButton(okButton_, QMessageBox::Ok);
    captionStandardButton(cancelButton_, QMessageBox::Cancel);
    // As the default button, OK takes Enter even while the line edit has focus.
    okButton_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel_);
    layout->addWidget(textEdit_);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    // Focus goes to the edit, so typing at once replaces the selected initial text.
    textEdit_->setFocus();
}

QString TextPromptDialog::text() const {
    return textEdit_->text();
}

}  // namespace scrivora
