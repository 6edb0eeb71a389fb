#pragma once

#include "dialogs/UserDialogs.h"

namespace scrivora::testing {

// A user who answers every question Yes (plain document, new record, delete), takes the first of every
// choice, types `promptAnswer` into every prompt (none: cancels it) and cancels every other dialog.
class YesDialogs : public UserDialogs {
public:
    explicit YesDialogs(std::optional<QString> promptAnswer = std::nullopt)
        : promptAnswer_(std::move(promptAnswer)) {}

    void showMessage(MessageKind, const QString&) override {}
    Answer askYesNo(MessageKind, const QString&) override { return Answer::Yes; }
    std::optional<int> askChoice(MessageKind, const QString&, const QStringList&) override { return 0; }
    std::optional<QString> promptForText(const TextPromptRequest&) override { return promptAnswer_; }
    std::optional<QString> chooseFileToOpen(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFileToSave(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QColor> chooseColor() override { return std::nullopt; }
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return std::nullopt; }
    int execDialog(QDialog&) override { return 0; }
    bool choosePrinter(QPrinter&) override { return false; }
    bool setUpPage(QPrinter&) override { return false; }

private:
    std::optional<QString> promptAnswer_;
};

}  // namespace scrivora::testing
