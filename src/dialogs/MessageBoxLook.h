#pragma once

#include "dialogs/UserDialogs.h"

#include <QMessageBox>

namespace scrivora {

QMessageBox::Icon messageIcon(MessageKind kind);
// Every box carries the program's name as its title, as the plain message boxes of the platform do.
QString messageTitle();
// The texts break lines with "\r"; a message box breaks them only at "\n".
QString displayedText(const QString& text);

}  // namespace scrivora
