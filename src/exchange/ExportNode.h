#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace scrivora::exchange {

// One node of the tree being exported, copied out of the document so that writers can work on it away
// from the window's thread while the document goes on changing.
struct ExportNode {
    int depth = 0;    // 0 for the export's top nodes
    int parent = -1;  // index of the parent in the snapshot, -1 at its top
    QString title;
    bool isRecord = false;
    // An encrypted record that no given password opened: it is shown by its title alone.
    bool locked = false;
    QByteArray text;  // the record's bytes as the editor loads them (RTF or Windows-1251 text)
    QStringList tags;
    QString date;
    QString uid;  // what links to this record name it by; empty when none may

    // The title as exports show it: a record left closed says so.
    QString shownTitle() const { return locked ? title + QStringLiteral(" (encrypted)") : title; }
    // Whether a node has nodes below it in the snapshot: the next node is deeper.
    static bool hasChildren(const std::vector<ExportNode>& nodes, size_t index) {
        return index + 1 < nodes.size() && nodes[index + 1].depth > nodes[index].depth;
    }
};

}  // namespace scrivora::exchange
