#pragma once

#include "dialogs/UserDialogs.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace scrivora {

struct DocumentState;
struct MainFormWidgets;

// Writes the open document: Save to its own file, Save As to a chosen one.
class DocumentSaver {
public:
    // What a save shows of itself in the main window.
    struct Window {
        QWidget& widget;  // its caption names the saved file; the busy indicator covers it
        QString baseCaption;
        FileDialogRequest saveDialog;
        bool languageLoaded = false;  // the Save As report then quotes the name after a blank
        // Merges the document's file, as another program left it, into the open document; false when
        // nothing was merged. Without it, a save over a changed file offers no merge.
        std::function<bool()> mergeFileOnDisk = {};
    };

    DocumentSaver(DocumentState& document, UserDialogs& dialogs, const MainFormWidgets& widgets,
                  Window window)
        : document_(document), dialogs_(dialogs), widgets_(widgets), window_(std::move(window)) {}

    // True when the document was written. A label edit still open in the tree is confirmed first,
    // and the record being edited is stored.
    bool SaveDocument(bool saveAs);

private:
    std::optional<QString> chooseTarget(bool saveAs);
    // Another program changed the document's file since it was read or last written here.
    bool changedOnDisk() const;
    // Overwrite it, save to another file, merge the other program's changes in and then overwrite it,
    // or nothing.
    std::optional<QString> targetOverChangedFile();
    void writeDocument(const QString& target);
    void reportWriteFailure(const QString& reason);
    void reportSavedAs(const QString& target);

    DocumentState& document_;
    UserDialogs& dialogs_;
    const MainFormWidgets& widgets_;
    Window window_;
};

}  // namespace scrivora
