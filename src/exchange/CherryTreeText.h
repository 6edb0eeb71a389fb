#pragma once

#include <QString>

#include <pugixml.hpp>

class QTextCursor;

namespace scrivora {

class ImportTextDocument;
class ImportedTree;

// One CherryTree node's text, as its XML form holds it: runs of rich text, and pictures, tables and
// code boxes standing at character offsets among them. Code boxes and code nodes become monospaced
// text; attached files, links to other nodes and unknown parts are left out and named.
class CherryTreeText {
public:
    CherryTreeText(const QString& file, ImportedTree& tree) : file_(file), tree_(tree) {}

    void fill(pugi::xml_node node, ImportTextDocument& document);

private:
    void insertObject(QTextCursor& cursor, pugi::xml_node object, const QString& title);
    void insertPicture(QTextCursor& cursor, pugi::xml_node picture, const QString& title);
    void insertTable(QTextCursor& cursor, pugi::xml_node table);
    static void insertCode(QTextCursor& cursor, const QString& code);

    QString file_;
    ImportedTree& tree_;
};

}  // namespace scrivora
