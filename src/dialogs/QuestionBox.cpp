#include "dialogs/QuestionBox.h"

#include "dialogs/MessageBoxLook.h"

#include <QAbstractButton>
#include <QCloseEvent>

namespace scrivora {

QuestionBox::QuestionBox(MessageKind kind, const QString& text, QWidget* parent)
    : QMessageBox(messageIcon(kind), messageTitle(), displayedText(text), Yes | No, parent) {
    button(Yes)->setText(ButtonCaptions::Yes);
    button(No)->setText(ButtonCaptions::No);
    setDefaultButton(Yes);
    setEscapeButton(No);
}

Answer QuestionBox::answer() const {
    QAbstractButton* pressed = clickedButton();
    if (pressed == button(Yes)) return Answer::Yes;
    if (pressed == button(No)) return Answer::No;
    return Answer::Closed;
}

void QuestionBox::closeEvent(QCloseEvent* event) {
    // QMessageBox would count the close as a press of the escape button.
    QDialog::closeEvent(event);
}

}  // namespace scrivora
