#pragma once

#include "dialogs/UserDialogs.h"
#include "filemenu/TreeExportDialog.h"

#include <pugixml.hpp>

#include <functional>

class QStatusBar;
class QWidget;

namespace scrivora {

struct DocumentState;

// File > Export: the dialog, the passwords of the encrypted records in the export, then the export
// itself on a thread of its own (TreeExportRunner), one at a time.
class TreeExportCommand {
public:
    struct Parts {
        DocumentState& document;
        UserDialogs& dialogs;
        QWidget& window;  // owns the running export
        QStatusBar& statusBar;
        // Stores the editor's text, so that the export sees it; false when it could not be stored.
        std::function<bool()> storeShownRecord;
        pugi::xml_node selectedElement;  // the node selected in the tree; null when none
        pugi::xml_node shownElement;     // the record the editor shows; null when none
    };

    explicit TreeExportCommand(Parts parts) : parts_(std::move(parts)) {}

    void mnu_ExportClick();

private:
    QString proposedPath() const;
    // The node list index the scope starts at: -1 for the whole document; nothing when the scope's
    // node is missing.
    std::optional<int> rootIndex(TreeExportDialog::Scope scope) const;
    bool destinationUsable(const TreeExportDialog& dialog) const;

    Parts parts_;
};

}  // namespace scrivora
