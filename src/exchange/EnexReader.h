#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <pugixml.hpp>

namespace scrivora {

class ImportedTree;

// Evernote's export (.enex): a record per note with its formatted text, tags and the date it was
// created, the pictures it shows (ENML's en-media, found by the MD5 of their data) part of the text.
// Check boxes become ☐ and ☑; attachments other than pictures and encrypted passages are left out
// and named.
class EnexReader {
public:
    static void read(const QString& file, ImportedTree& tree);

private:
    EnexReader(const QString& file, ImportedTree& tree) : file_(file), tree_(tree) {}

    void addNote(pugi::xml_node note);
    QString html(const QString& enml, const QString& title, const QHash<QByteArray, pugi::xml_node>& media);

    QString file_;
    ImportedTree& tree_;
};

}  // namespace scrivora
