#pragma once

#include <QString>

#include <pugixml.hpp>

namespace scrivora {

class DocumentModel;
class TagPanel;

// Moves the tags `tag1` … `tag8` of one element between the document and the tag panel.
class RecordTags {
public:
    RecordTags(DocumentModel& model, TagPanel& panel) : model_(model), panel_(panel) {}

    // Does nothing for a null element: the fields keep what they hold.
    void ReadTagsInRecord(pugi::xml_node element);
    // A field left empty, or holding only blanks, never removes or empties a stored tag. The tags
    // written at once are one step of the document's history.
    void WriteTagsInRecord(pugi::xml_node element);

    // The text without the blanks and control characters at either end.
    static QString trimmedTag(const QString& text);

private:
    DocumentModel& model_;
    TagPanel& panel_;
};

}  // namespace scrivora
