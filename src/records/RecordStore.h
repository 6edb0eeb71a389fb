#pragma once

#include <QString>

#include <pugixml.hpp>

namespace scrivora {

class DocumentModel;
class UserDialogs;

// Writes a record's text into the document and stamps the record with the time of the change, as one
// step of the document's history.
class RecordStore {
public:
    RecordStore(DocumentModel& model, UserDialogs& dialogs) : model_(model), dialogs_(dialogs) {}

    // Only an `item` holds text: any other element is refused with a message and false. `encrypted`
    // sets or removes the record's `crypt` flag.
    bool StoreRecordContent(pugi::xml_node element, const QString& content, bool encrypted);
    // The text and `date` of a record; its `crypt` flag stays as it is.
    void storeText(pugi::xml_node element, const QString& content);

private:
    DocumentModel& model_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
