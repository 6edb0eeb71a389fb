#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <pugixml.hpp>

namespace scrivora {

class ImportedTree;

// KeyNote NF's plain files (.knt, "#!GFKNT"): each folder a container, its nodes the tree their
// levels (LV=) make, each note's RTF the record's text as it is (plain-text notes as text). Both the
// older layout, where a node holds its text, and the newer one, where nodes name notes kept apart
// (GI=/gi=), are read. Encrypted files and encrypted parts are refused or left out.
class KntReader {
public:
    static void read(const QString& file, ImportedTree& tree);

private:
    struct Note {
        QString name;
        QString text;  // as the document stores it
        QDateTime date;
        QString id;    // the note this node shows (newer files)
        int level = 0;
    };
    struct Folder {
        QString name;
        QList<Note> nodes;
        QString text;  // a simple folder's own text (older files)
    };

    KntReader(const QString& file, ImportedTree& tree) : file_(file), tree_(tree) {}

    void parse(const QList<QByteArray>& lines);
    qsizetype readData(const QList<QByteArray>& lines, qsizetype from, bool plain, QString* text);
    void build();
    void addFolder(const Folder& folder);

    QString file_;
    ImportedTree& tree_;
    QList<Folder> folders_;
    QHash<QString, Note> notes_;  // by GI, newer files
};

}  // namespace scrivora
