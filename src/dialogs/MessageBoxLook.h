#pragma once

#include "dialogs/UserDialogs.h"

#include <QMessageBox>

class QAbstractButton;

namespace scrivora {

QMessageBox::Icon messageIcon(MessageKind kind);
// Every box carries the program's name as its title, as the plain message boxes of the platform do;
// in the interface language, like the captions of the standard buttons.
QString messageTitle();
// Gives a standard button (OK, Yes, No, Cancel) its caption in the interface language: the questions
// name the buttons ("(Да)", "(Yes)"), so the captions must say the same.
void captionStandardButton(QAbstractButton* button, QMessageBox::StandardButton which);
// The texts break lines with "\r"; a message box breaks them only at "\n".
QString displayedText(const QString& text);

}  // namespace scrivora
