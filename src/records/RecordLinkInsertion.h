#pragma once

#include "editor/ContentInsertion.h"

#include <QString>

#include <pugixml.hpp>

class QWidget;

namespace scrivora {

class DocumentModel;
class RecordEditor;
class UserDialogs;

// Puts a link to another record of the document at the editor's selection: the user picks the record,
// and the link shows the selected text, or the record's title when nothing is selected. The record
// gets its uid, as an undoable change of the document, the first time something links to it.
class RecordLinkInsertion {
public:
    RecordLinkInsertion(DocumentModel& model, RecordEditor& editor, ContentInsertion insertion,
                        UserDialogs& dialogs)
        : model_(model), editor_(editor), insertion_(std::move(insertion)), dialogs_(dialogs) {}

    void mnu_LinkToRecordClick();

private:
    QString uidOf(pugi::xml_node element);

    DocumentModel& model_;
    RecordEditor& editor_;
    ContentInsertion insertion_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
