#pragma once

#include <QString>

#include <pugixml.hpp>

namespace scrivora {

class ImportedTree;

// OPML outlines: an outline without children becomes a record, its note (`_note` or `note`) and
// link (`url`, `htmlUrl`, `xmlUrl`) its text; one with children a container, its note the first
// record in it. `category` gives tags and `created` the date.
class OpmlReader {
public:
    static void read(const QString& file, ImportedTree& tree);

private:
    explicit OpmlReader(ImportedTree& tree) : tree_(tree) {}

    void addOutlines(pugi::xml_node from, pugi::xml_node parent);

    ImportedTree& tree_;
};

}  // namespace scrivora
