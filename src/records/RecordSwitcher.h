#pragma once

#include <QByteArray>

#include <pugixml.hpp>

namespace scrivora {

struct DocumentState;
struct MainFormWidgets;
class TreeNode;
class UserDialogs;

// Moves a record between the document and the editor: stores the edited text and the tags when the
// record is left or the document saved, and shows the record the user picks. The editor is read-only
// after every record is shown; only what was edited in editing mode is stored.
class RecordSwitcher {
public:
    RecordSwitcher(DocumentState& document, UserDialogs& dialogs, const MainFormWidgets& widgets)
        : document_(document), dialogs_(dialogs), widgets_(widgets) {}

    // Stores the tag fields, and the editor's text when it was edited or always when `allowChange` is
    // false (a forced store). The target is the node the editor shows rather than the one the tree
    // has selected: a selection moved without showing its record must not receive another's text.
    // False when the text could not be stored (an encrypted record whose password is not known): the
    // edits are still only in the editor, so the editor must keep showing them.
    bool CommitCurrentRecord(bool allowChange);
    // Leaving editing mode: the edits are stored first, since a read-only record is never stored; false
    // when that store was refused. An encrypted record shown without its password shows a notice, not
    // its text: going read-only is the way to leave edits that could never be stored, so it stores nothing.
    bool storeBeforeReadOnly();
    // Shows the selected record with the caret at its start. Clicking the shown record in editing
    // mode stores it first; when that store is refused the edits stay in the editor.
    void ShowSelectedRecord();
    // No record to show (no document, or the shown one was deleted): the editor and the tag fields
    // are emptied and take no typing, and the panels that describe a record are emptied.
    void showNoRecord();
    // Shows `node`'s record as the document holds it now; the editor's text is not stored first.
    void showRecord(TreeNode node);

private:
    bool storeEditorText(pugi::xml_node element, const QByteArray& rtfText, const QString& digest);
    QByteArray shownText(pugi::xml_node element);
    void loadIntoEditor(const QByteArray& text);
    void showRecordDetails(pugi::xml_node element);
    void setRecordShown(bool shown, bool holdsText);

    DocumentState& document_;
    UserDialogs& dialogs_;
    const MainFormWidgets& widgets_;
};

}  // namespace scrivora
