#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QPrinter;

namespace scrivora {

// How a message box looks: its icon and title. Plain shows only the text.
enum class MessageKind { Warning, Error, Information, Confirmation, Plain };

// The answer to a Yes/No question. Closed: the box was closed without pressing either button.
enum class Answer { Yes, No, Closed };

enum class TextEcho { Shown, Masked };

// PromptForText: a caption, a word-wrapped prompt and one line of at most 255 characters that starts
// with `initialText` selected.
struct TextPromptRequest {
    QString caption;
    QString prompt;
    QString initialText;
    TextEcho echo = TextEcho::Shown;
};

// An Open or Save dialog for one file.
struct FileDialogRequest {
    QString title;
    QString filter;  // "description|pattern" pairs separated by "|"
    QString defaultSuffix;
    QString initialFolder;
    // Printing and export: the name the dialog proposes, and whether the save dialog itself asks
    // before an existing file is replaced.
    QString proposedName = {};
    bool askBeforeReplacing = false;
};

// What the font dialog shows and gives back: the font with its style set, and the text colour.
struct FontChoice {
    QFont font;
    QColor color;
};

// Every modal question the program asks goes through this interface, so that the answers can be
// scripted where no user is present. The texts are passed as the program shows them.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // A message box with the single button OK.
    virtual void showMessage(MessageKind kind, const QString& text) = 0;
    // A message box with the buttons Yes (the default) and No.
    virtual Answer askYesNo(MessageKind kind, const QString& text) = 0;
    // A message box with a button for each of `choices`, the first the default: the index of the one
    // pressed, or nothing when the box was closed without pressing one.
    virtual std::optional<int> askChoice(MessageKind kind, const QString& text,
                                         const QStringList& choices) = 0;
    // The confirmed text, or nothing when the user cancelled.
    virtual std::optional<QString> promptForText(const TextPromptRequest& request) = 0;
    // The chosen existing file, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) = 0;
    // The chosen file name, or nothing when the user cancelled; never asks about overwriting.
    virtual std::optional<QString> chooseFileToSave(const FileDialogRequest& request) = 0;
    // The chosen existing folder, or nothing when the user cancelled; `request` gives the title and
    // the folder it starts in.
    virtual std::optional<QString> chooseFolder(const FileDialogRequest& request) = 0;

    // The colour dialog, one for the whole program: it opens on the colour chosen last in it.
    // The chosen colour, or nothing when the user cancelled.
    virtual std::optional<QColor> chooseColor() = 0;
    // The font dialog, opened on `initial`; the confirmed choice, or nothing when the user cancelled.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial) = 0;
    // Shows one of the program's own dialogs modally and returns its result (QDialog::Accepted or
    // QDialog::Rejected).
    virtual int execDialog(QDialog& dialog) = 0;
    // Printing: the platform's print dialog (printer, copies, print to a PDF file) and page-setup
    // dialog (margins), both working on `printer`. False when the user cancelled.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    virtual bool setUpPage(QPrinter& printer) = 0;
};

}  // namespace scrivora
