#include "filemenu/DocumentCommands.h"

#include "filemenu/DocumentCaption.h"
#include "filemenu/DocumentLoader.h"
#include "window/DocumentState.h"
#include "window/DocumentWindow.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"

#include <QFileInfo>

namespace scrivora {

void DocumentCommands::OpenDocumentFile(const QString& fileName) {
    if (!closeOpenDocument()) return;
    if (!QFileInfo(fileName).isFile()) return;
    openAskingHow(fileName);
}

void DocumentCommands::openAskingHow(const QString& fileName) {
    const Answer answer =
        dialogs_.askYesNo(MessageKind::Confirmation, Messages::text(QStringLiteral("string0054")));
    openAs(fileName, answer != Answer::Yes);
}

void DocumentCommands::openAs(const QString& fileName, bool encrypted) {
    if (window_.LoadListInTreeViewFromXMLFile(fileName, encrypted))
        window_.showCaption(documentCaption(window_.baseCaption(), fileName, encrypted));
}

void DocumentCommands::mnu_OpenClick() {
    // The file dialog takes the focus, which would end a label edit in whatever way the desktop does.
    tree_.confirmLabelEdit();
    const std::optional<QString> chosen = dialogs_.chooseFileToOpen(window_.openDialogRequest());
    if (chosen) OpenDocumentFile(*chosen);
}

void DocumentCommands::mnu_NewDocumentClick() {
    if (!closeOpenDocument()) return;
    window_.LoadListInTreeViewFromXMLFile(NewDocumentTemplateName, false);
    window_.showCaption(newDocumentCaption(window_.baseCaption()));
}

void DocumentCommands::mnu_CloseFileClick() {
    if (!document_.isOpen()) return;
    if (!settleChanges()) return;
    window_.showNoDocument();
}

bool DocumentCommands::FormCloseQuery() {
    if (!document_.isOpen()) return true;
    tree_.confirmLabelEdit();
    if (!window_.IsDocumentChanged()) return true;
    if (!askToSave()) return false;
    return dialogs_.askYesNo(MessageKind::Warning, Messages::text(QStringLiteral("string0047"))) ==
           Answer::Yes;
}

bool DocumentCommands::closeOpenDocument() {
    if (document_.isOpen()) mnu_CloseFileClick();
    return !document_.isOpen();
}

bool DocumentCommands::settleChanges() {
    tree_.confirmLabelEdit();
    return !window_.IsDocumentChanged() || askToSave();
}

// Only No lets the changes go. A box closed without an answer keeps the document open, and so does a
// save that did not happen (its dialog cancelled, or the write failed): nothing is lost unasked.
bool DocumentCommands::askToSave() {
    switch (dialogs_.askYesNo(MessageKind::Confirmation, Messages::text(QStringLiteral("string0037")))) {
        case Answer::Yes:
            return window_.SaveDocument(false);
        case Answer::No:
            return true;
        case Answer::Closed:
            break;
    }
    return false;
}

}  // namespace scrivora
