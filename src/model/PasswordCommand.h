#pragma once

#include <QString>
#include <QUndoCommand>

namespace scrivora {

// Puts the whole document under another password, or under none. The password is not part of the XML,
// yet it decides what Save writes, so it changes the document like any other step.
class PasswordCommand : public QUndoCommand {
public:
    PasswordCommand(QString& password, QString newPassword)
        : password_(password), before_(password), after_(std::move(newPassword)) {}

    void redo() override { password_ = after_; }
    void undo() override { password_ = before_; }

private:
    QString& password_;
    QString before_;
    QString after_;
};

}  // namespace scrivora
