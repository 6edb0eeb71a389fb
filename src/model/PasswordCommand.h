#pragma once

#include "crypto/SecretText.h"

#include <QUndoCommand>

namespace scrivora {

// Puts the whole document under another password, or under none. The password is not part of the XML,
// yet it decides what Save writes, so it changes the document like any other step.
class PasswordCommand : public QUndoCommand {
public:
    PasswordCommand(SecretText& password, QStringView newPassword)
        : password_(password), before_(password), after_(newPassword) {}

    void redo() override { password_ = after_; }
    void undo() override { password_ = before_; }

private:
    SecretText& password_;
    SecretText before_;
    SecretText after_;
};

}  // namespace scrivora
