#pragma once

#include <QString>

#include <pugixml.hpp>

namespace scrivora {

class ImportedTree;

// CherryTree documents, not password-protected: the XML form (.ctd) and the SQLite one (.ctb). The
// database is read into the XML form's shape, so one walk makes the tree of both: a node without
// children becomes a record; one with children a container, its own text the first record in it.
class CherryTreeReader {
public:
    static void readXml(const QString& file, ImportedTree& tree);
    static void readDatabase(const QString& file, ImportedTree& tree);

private:
    CherryTreeReader(const QString& file, ImportedTree& tree) : file_(file), tree_(tree) {}

    void addNodes(pugi::xml_node from, pugi::xml_node parent);
    void addNode(pugi::xml_node node, pugi::xml_node parent);

    QString file_;
    ImportedTree& tree_;
};

}  // namespace scrivora
