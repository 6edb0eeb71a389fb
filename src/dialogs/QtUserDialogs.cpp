/*
 * Implements the user dialogs with Qt widgets, each run modally on the stack and parented to
 * whichever window is active at the moment of the call. Messages and questions share the look
 * helpers for icon, title, captions and line breaks, and the open and save dialogs share one
 * runner that applies a FileDialogRequest. Cancelling any dialog yields nothing or false. The only
 * state kept between calls is the last colour chosen.
 */
#include "dialogs/QtUserDialogs.h"

#include "dialogs/FileDialogFilter.h"
#include "dialogs/MessageBoxLook.h"
#include "dialogs/QuestionBox.h"
#include "dialogs/TextPromptDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace scrivora {

namespace {

// May be null when no window of the program is active; the dialog then opens as its own top-level
// window.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}

// The caller sets the accept and file modes first; this applies the request's title, converted
// filter, suffix and folder, then preselects the proposed name if there is one.
std::optional<QString> runFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setDirectory(request.initialFolder);
    if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);
    // An accepted dialog with no selection counts as a cancel; only the first selected file is
    // returned, since both callers ask for a single file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

void QtUserDialogs::showMessage(MessageKind kind, const QString& text) {
    // The box has only OK, so the result of exec is not needed.
    QMessageBox box(messageIcon(kind), messageTitle(), displayedText(text), QMessageBox::Ok, dialogParent());
    captionStandardButton(box.button(QMessageBox::Ok), QMessageBox::Ok);
    box.exec();
}

Answer QtUserDialogs::askYesNo(MessageKind kind, const QString& text) {
    QuestionBox box(kind, text, dialogParent());
    box.exec();
    // QuestionBox turns Esc and closing the window into Closed rather than No.
    return box.answer();
}

std::optional<int> QtUserDialogs::askChoice(MessageKind kind, const QString& text,
                                            const QStringList& choices) {
    QuestionBox box(kind, text, choices, dialogParent());
    box.exec();
    // Nothing when the box was closed without pressing one of the choices.
    return box.choice();
}

std::optional<QString> QtUserDialogs::promptForText(const TextPromptRequest& request) {
    TextPromptDialog dialog(request, dialogParent());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.text();
}

std::optional<QString> QtUserDialogs::chooseFileToOpen(const FileDialogRequest& request) {
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, request);
}

std::optional<QString> QtUserDialogs::chooseFileToSave(const FileDialogRequest& request) {
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Unless the dialog is to ask, the callers ask about replacing a file themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.askBeforeReplacing);
    return runFileDialog(dialog, request);
}

std::optional<QString> QtUserDialogs::chooseFolder(const FileDialogRequest& request) {
    // The static dialog returns an empty string on cancel, which becomes nothing here.
    const QString folder = QFileDialog::getExistingDirectory(dialogParent(), request.title, request.initialFolder);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

std::optional<QColor> QtUserDialogs::chooseColor() {
    // Opens on the last accepted colour; a cancel leaves lastColor_ unchanged, so the next call
    // opens on the same colour.
    QColorDialog dialog(lastColor_, dialogParent());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    lastColor_ = dialog.selectedColor();
    return lastColor_;
}

// The platform's font dialog offers no colour: the text colour passes through unchanged.
std::optional<FontChoice> QtUserDialogs::chooseFont(const FontChoice& initial) {
    QFontDialog dialog(initial.font, dialogParent());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Only the font comes from the dialog; the colour is handed back exactly as it came in.
    return FontChoice{dialog.selectedFont(), initial.color};
}

int QtUserDialogs::execDialog(QDialog& dialog) {
    return dialog.exec();
}

// The choices of a page range or of the selection do not limit what is printed: the whole text is.
bool QtUserDialogs::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintSelection);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUserDialogs::setUpPage(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace scrivora
