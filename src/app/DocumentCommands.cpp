/*
 * File-menu commands that run through the main form. Opening first closes any open document, then
 * asks whether the file is plain or encrypted and loads it into the tree. New loads the built-in
 * template. Loading, saving and the empty state are the form's own.
 */
#include "app/DocumentCommands.h"

#include "app/DocumentCaption.h"
#include "app/DocumentLoader.h"
#include "app/TMainForm.h"
#include "localization/Messages.h"

#include <QFileInfo>

namespace scrivora {

void DocumentCommands::OpenDocumentFile(const QString& fileName) {
    // Closing may ask whether to save the changes first.
    if (form_.document().isOpen()) mnu_CloseFileClick();
    if (!QFileInfo(fileName).isFile()) return;
    openAskingHow(fileName);
}

void DocumentCommands::openAskingHow(const QString& fileName) {
    const Answer answer =
        form_.dialogs().askYesNo(MessageKind::Confirmation, Messages::text(QStringLiteral("string0054")));
    // Any answer other than Yes loads the file as encrypted.
    const bool encrypted = answer != Answer::Yes;
    // The title changes only when the load succeeds.
    if (form_.LoadListInTreeViewFromXMLFile(fileName, encrypted))
        form_.setWindowTitle(documentCaption(form_.baseCaption(), fileName, encrypted));
}

void DocumentCommands::mnu_OpenClick() {
    const std::optional<QString> chosen = form_.dialogs().chooseFileToOpen(form_.openDialogRequest());
    if (chosen) OpenDocumentFile(*chosen);
}

void DocumentCommands::mnu_NewDocumentClick() {
    if (form_.document().isOpen()) mnu_CloseFileClick();
    form_.LoadListInTreeViewFromXMLFile(NewDocumentTemplateName, false);
    form_.setWindowTitle(newDocumentCaption(form_.baseCaption()));
}

void DocumentCommands::mnu_CloseFileClick() {
    // With no document open there is nothing to save or clear.
    if (!form_.document().isOpen()) return;
    if (form_.IsDocumentChanged() &&
        form_.dialogs().askYesNo(MessageKind::Confirmation, Messages::text(QStringLiteral("string0037"))) ==
            Answer::Yes)
        form_.SaveDocument(false);
    // Closed whatever the save did: a cancelled Save dialog drops the changes.
    form_.showNoDocument();
}

}  // namespace scrivora
