#pragma once

#include "dialogs/UserDialogs.h"

#include <QMessageBox>

namespace scrivora {

// The button captions of the built-in Russian interface; the questions name them ("Да", "Нет").
struct ButtonCaptions {
    static inline const QString Yes = QStringLiteral("Да");
    static inline const QString No = QStringLiteral("Нет");
    static inline const QString Cancel = QStringLiteral("Отмена");
};

QMessageBox::Icon messageIcon(MessageKind kind);
// Every box carries the program's name as its title, as the plain message boxes of the platform do.
QString messageTitle();
// The texts break lines with "\r"; a message box breaks them only at "\n".
QString displayedText(const QString& text);

}  // namespace scrivora
