#pragma once

#include "dialogs/UserDialogs.h"

class QWidget;

namespace scrivora {

// The dialogs a user sees: modal message boxes, the input box and the platform's file dialogs, each
// centred on the window that is active when it is asked.
class QtUserDialogs : public UserDialogs {
public:
    void showMessage(MessageKind kind, const QString& text) override;
    Answer askYesNo(MessageKind kind, const QString& text) override;
    std::optional<int> askChoice(MessageKind kind, const QString& text, const QStringList& choices) override;
    std::optional<QString> promptForText(const TextPromptRequest& request) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const FileDialogRequest& request) override;

    std::optional<QColor> chooseColor() override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    int execDialog(QDialog& dialog) override;

private:
    QColor lastColor_ = Qt::black;
    bool choosePrinter(QPrinter& printer) override;
    bool setUpPage(QPrinter& printer) override;
};

}  // namespace scrivora
