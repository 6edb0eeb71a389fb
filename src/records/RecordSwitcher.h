#pragma once

#include <QByteArray>

#include <pugixml.hpp>

namespace scrivora {

class TMainForm;

// Moves a record's text between the document and the editor: stores the edited text when the record
// is left or the document saved, and shows the record the user picks. The editor is read-only after
// every record is shown; only text edited in editing mode is stored.
class RecordSwitcher {
public:
    explicit RecordSwitcher(TMainForm& form) : form_(form) {}

    // Stores the editor's text into the shown record when it was edited, or always when `allowChange`
    // is false (a forced store). The target is the node the editor shows rather than the one the tree
    // has selected: a selection moved without showing its record must not receive another's text.
    void CommitCurrentRecord(bool allowChange);
    void ShowSelectedRecord();

private:
    QByteArray shownText(pugi::xml_node element);
    void showRecordDate(pugi::xml_node element);

    TMainForm& form_;
};

}  // namespace scrivora
