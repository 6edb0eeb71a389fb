#pragma once

#include <QString>

#include <pugixml.hpp>

namespace scrivora {

class ImportedTree;

// Folders of Markdown, text and HTML notes: each folder a container, each note a record, in the order
// of their names (numbers by value). Markdown and HTML become formatted text with their pictures; a
// Markdown note's front matter gives its title, tags and date. A picture is taken only from inside
// the folder imported (or the note's own folder), so that a note cannot pull in any file of the
// machine. Folders that hold no note are left out.
class TextFilesReader {
public:
    static bool isNote(const QString& fileName);
    // `path` is a folder or one note; its content goes into `tree`'s root.
    static void read(const QString& path, ImportedTree& tree);

private:
    TextFilesReader(const QString& root, ImportedTree& tree);

    bool readFolder(const QString& folder, pugi::xml_node parent);
    void readNote(const QString& fileName, pugi::xml_node parent);
    std::optional<QByteArray> picture(const QString& noteFolder, const QString& name) const;

    QString root_;
    ImportedTree& tree_;
};

}  // namespace scrivora
