#pragma once

#include "dialogs/UserDialogs.h"

#include <QString>

namespace scrivora {

// What the File menu's commands ask of the main window: opening, saving and closing the document in
// it, the change test, and the window's caption.
class DocumentWindow {
public:
    virtual bool LoadListInTreeViewFromXMLFile(const QString& XMLFile, bool crypt) = 0;
    // True when the document was written.
    virtual bool SaveDocument(bool saveAs) = 0;
    virtual bool IsDocumentChanged() const = 0;
    // Empties the tree, the editor and the document state, and shows the caption of no document.
    virtual void showNoDocument() = 0;
    virtual void showCaption(const QString& caption) = 0;
    virtual const QString& baseCaption() const = 0;
    virtual FileDialogRequest openDialogRequest() const = 0;

protected:
    ~DocumentWindow() = default;
};

}  // namespace scrivora
