#pragma once

#include <QByteArray>

#include <pugixml.hpp>

namespace scrivora {

class RecordTreeItem;
class TMainForm;

// Moves a record between the document and the editor: stores the edited text and the tags when the
// record is left or the document saved, and shows the record the user picks. The editor is read-only
// after every record is shown; only what was edited in editing mode is stored.
class RecordSwitcher {
public:
    explicit RecordSwitcher(TMainForm& form) : form_(form) {}

    // Stores the tag fields, and the editor's text when it was edited or always when `allowChange` is
    // false (a forced store). The target is the node the editor shows rather than the one the tree
    // has selected: a selection moved without showing its record must not receive another's text.
    void CommitCurrentRecord(bool allowChange);
    void ShowSelectedRecord();

private:
    void storeEditorText(pugi::xml_node element, const QByteArray& rtfText, const QString& digest);
    QByteArray shownText(pugi::xml_node element);
    void loadIntoEditor(const QByteArray& text);
    void showRecordDetails(pugi::xml_node element);

    TMainForm& form_;
};

}  // namespace scrivora
