#pragma once

#include "dialogs/UserDialogs.h"

#include <QList>
#include <QMarginsF>
#include <QStringList>

#include <functional>

namespace scrivora::testing {

// Answers the program's questions from a script instead of a user, and writes down what was asked.
// Message boxes need no reply; questions, prompts and file dialogs each take the next reply in order.
// A question without a reply left is closed without an answer, a prompt or file dialog is cancelled;
// both count as script errors, as does a reply of the wrong kind.
class ScriptedUserDialogs : public UserDialogs {
public:
    ScriptedUserDialogs& answer(Answer answer);
    // Presses the button of the choice with this index; cancel() closes the box instead.
    ScriptedUserDialogs& pick(int choice);
    ScriptedUserDialogs& type(const QString& text);
    ScriptedUserDialogs& choose(const QString& fileName);
    ScriptedUserDialogs& cancel();
    // Replies to the colour and font dialogs. A font choice without a valid colour hands back the
    // colour the dialog was opened with, as Qt's font dialog does.
    ScriptedUserDialogs& pickColor(const QColor& color);
    ScriptedUserDialogs& pickFont(const FontChoice& choice);

    // The print dialog is accepted, on `printerName` when one is given (else the printer stays), or
    // with the output going to `pdfFile` when that is given.
    ScriptedUserDialogs& print(const QString& printerName = QString(), const QString& pdfFile = QString());
    // The page-setup dialog is accepted with these margins in millimetres.
    ScriptedUserDialogs& setMargins(const QMarginsF& millimetres);

    // One line per box or dialog shown, in order: "error string0012", "ask confirmation string0054",
    // "choose warning <text> [<choice> | <choice>]",
    // "password string0051 | string0052", "prompt Caption | Prompt", "open-file <title>",
    // "save-file <title>", "color", "font <family> <size>", "dialog <objectName>", "print-dialog",
    // "page-setup". A text that is a built-in message is written as its key.
    QStringList transcript() const { return transcript_; }
    // The texts of the message boxes, in full.
    QStringList messageTexts() const { return messageTexts_; }
    QList<FileDialogRequest> fileRequests() const { return fileRequests_; }
    QList<TextPromptRequest> prompts() const { return prompts_; }
    // The fonts the font dialog was opened on.
    QList<FontChoice> fontRequests() const { return fontRequests_; }
    // True when every reply was used and each fitted what it answered.
    bool scriptFinished() const { return replies_.isEmpty() && errors_.isEmpty(); }
    QStringList scriptErrors() const;
    void forgetTranscript();

    // Runs whenever something is shown, before it is answered.
    std::function<void()> onShown;
    // Plays the user's part in one of the program's own dialogs: the dialog is shown (not modally),
    // this runs, and the dialog's result is returned. Without it the dialog is cancelled.
    std::function<void(QDialog&)> onDialog;

    void showMessage(MessageKind kind, const QString& text) override;
    Answer askYesNo(MessageKind kind, const QString& text) override;
    std::optional<int> askChoice(MessageKind kind, const QString& text, const QStringList& choices) override;
    std::optional<QString> promptForText(const TextPromptRequest& request) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
    // Takes a reply of choose(), as a file dialog does: "open-folder <title>".
    std::optional<QString> chooseFolder(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColor() override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    int execDialog(QDialog& dialog) override;
    bool choosePrinter(QPrinter& printer) override;
    bool setUpPage(QPrinter& printer) override;

private:
    enum class ReplyKind { Answer, Choice, Text, File, Cancel, Color, Font, Print, Margins };
    struct Reply {
        ReplyKind kind;
        Answer answer = Answer::Closed;
        QString text;
        QColor color = QColor();
        FontChoice font = FontChoice();
        QString file = {};
        QMarginsF margins = {};
        int choice = -1;
    };
    std::optional<Reply> takeReplyOf(ReplyKind expected, const QString& what);

    void record(const QString& line);
    std::optional<Reply> takeReply(const QString& what);
    std::optional<QString> takeTextReply(ReplyKind expected, const QString& what);

    QList<Reply> replies_;
    QStringList transcript_;
    QStringList messageTexts_;
    QList<FileDialogRequest> fileRequests_;
    QList<TextPromptRequest> prompts_;
    QList<FontChoice> fontRequests_;
    QStringList errors_;
};

// The key of a built-in message text, or the text itself when it is none.
QString messageLabel(const QString& text);

// The transcript line of a password prompt with the texts of `captionId` and `promptId`, and of the
// prompt that asks to repeat a new password.
QString passwordPrompt(const QString& captionId, const QString& promptId);
QString repeatPrompt(const QString& captionId);

}  // namespace scrivora::testing
