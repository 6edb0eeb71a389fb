/*
 * Imports a KeyNote text file in two passes. read checks the header and splits the lines. parse
 * walks them as a state machine, filling folders with nodes (name, level, id, text) and a table of
 * notes keyed by id. build lets each node whose id is in that table take the note's name, text and
 * date. addFolder then turns each folder's flat, levelled node list into nested containers and
 * records.
 */
#include "exchange/KntReader.h"

#include "document/RecordText.h"
#include "exchange/ImportFailure.h"
#include "exchange/ImportTextDocument.h"
#include "exchange/ImportedTree.h"
#include "exchange/SourceFile.h"

#include <algorithm>
#include <vector>

namespace scrivora {

namespace {

bool isMarker(const QByteArray& line) {
    static const QList<QByteArray> markers{"%",  "%+", "%-", "%%", "%*", "%.", "%:", "%>",
                                           "%TG", "%BK", "%S", "%I", "%EI", "%C", "%CE"};
    // The '%' test skips the list lookup for most lines; a marker must match the whole line.
    return line.startsWith('%') && markers.contains(line);
}

QString valueOf(const QByteArray& line) {
    return QString::fromUtf8(line.mid(3));
}

QDateTime createdOf(const QByteArray& line) {
    // A value not in this form gives a null date, which addRecord replaces with the time of the
    // import.
    return QDateTime::fromString(valueOf(line), QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

}  // namespace

void KntReader::read(const QString& file, ImportedTree& tree) {
    tree.setCurrentFile(file);
    const QByteArray bytes = readSourceFile(file);
    if (bytes.startsWith("#!GFKNX"))
        throw ImportFailure{{ImportProblem::Kind::Encrypted, file, {}}};
    if (!bytes.startsWith("#!GFKNT"))
        throw ImportFailure{{ImportProblem::Kind::Damaged, file, QStringLiteral("no KeyNote header (#!GFKNT)")}};
    QList<QByteArray> lines = bytes.split('\n');
    // Stripping a trailing \r lets lines from CRLF files compare equal to the markers.
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    KntReader reader(file, tree);
    reader.parse(lines);
    reader.build();
}

// Data lines run to the next marker; plain text lines carry a leading ";" that keeps them from
// reading as markers.
qsizetype KntReader::readData(const QList<QByteArray>& lines, qsizetype from, bool plain, QString* text) {
    qsizetype at = from;
    QByteArrayList data;
    for (; at < lines.size() && !isMarker(lines.at(at)); ++at)
        data << (plain && lines.at(at).startsWith(';') ? lines.at(at).mid(1) : lines.at(at));
    if (plain) {
        ImportTextDocument document;
        document.setPlainText(QString::fromUtf8(data.join('\n')));
        *text = document.storedText();
    } else {
        *text = storedRecordText(data.join("\r\n"));
    }
    // Returns the index of the marker that ended the data, or the end of the lines, so parse
    // handles that marker next.
    return at;
}

void KntReader::parse(const QList<QByteArray>& lines) {
    enum class In { Header, Note, Folder, Node, Other } in = In::Header;
    Note* note = nullptr;
    int level = 0;
    for (qsizetype at = 1; at < lines.size();) {
        const QByteArray line = lines.at(at++);
        if (line == "%%") break;
        if (line == "%*") {
            in = In::Note;
            note = nullptr;
        } else if (line == "%+" || line == "%") {
            folders_.append(Folder{});
            in = In::Folder;
        } else if (line == "%-" && !folders_.isEmpty()) {
            folders_.last().nodes.append(Note{});
            // A new node starts at the level of the node before it until an LV= line sets its own.
            folders_.last().nodes.last().level = level;
            in = In::Node;
        } else if (line == "%C") {
            // With the state set to Other, the encrypted part's lines match no branch until a
            // marker changes the state.
            tree_.skip(file_, QStringLiteral("an encrypted part"));
            in = In::Other;
        } else if (line == "%:" || line == "%>") {
            QString text;
            at = readData(lines, at, line == "%>", &text);
            // Data goes to whichever section is open. In Other, or in the note section before any
            // GI= line, it is read and dropped.
            if (in == In::Node) folders_.last().nodes.last().text = text;
            if (in == In::Folder) folders_.last().text = text;
            if (in == In::Note && note) note->text = text;
        } else if (isMarker(line)) {
            // Any other marker closes the section, except "%." and a "%-" met before any folder,
            // which leave the state as it is.
            if (line != "%.") in = line == "%-" ? in : In::Other;
        } else if (in == In::Note) {
            // Each GI= starts a fresh note under that id, replacing any note with the same id.
            if (line.startsWith("GI=")) note = &(notes_[valueOf(line)] = Note{});
            if (note && line.startsWith("ND=")) note->name = valueOf(line);
            if (note && line.startsWith("DC=")) note->date = createdOf(line);
        } else if (in == In::Folder && line.startsWith("NN=")) {
            folders_.last().name = valueOf(line);
        } else if (in == In::Node) {
            Note& node = folders_.last().nodes.last();
            if (line.startsWith("LV=")) level = node.level = valueOf(line).toInt();
            if (line.startsWith("ND=")) node.name = valueOf(line);
            if (line.startsWith("GI=") || (line.startsWith("gi=") && node.id.isEmpty())) node.id = valueOf(line);
        }
    }
}

void KntReader::build() {
    for (Folder& folder : folders_)
        for (Note& node : folder.nodes)
            if (const auto found = notes_.constFind(node.id); !node.id.isEmpty() && found != notes_.constEnd()) {
                node.name = found->name;
                node.text = found->text;
                node.date = found->date;
            }
    for (const Folder& folder : folders_) addFolder(folder);
}

// A node followed by a deeper one holds that one; it becomes a container with its own text first.
void KntReader::addFolder(const Folder& folder) {
    const pugi::xml_node container = tree_.addContainer(tree_.root(), folder.name);
    // A folder that has text but no nodes becomes one record named like the folder.
    if (folder.nodes.isEmpty() && !folder.text.isEmpty()) {
        tree_.addRecord(container, folder.name, folder.text);
        return;
    }
    // A stack of level and container pairs; its -1 entry holds the folder's container and is never
    // popped.
    std::vector<std::pair<int, pugi::xml_node>> open{{-1, container}};
    for (qsizetype i = 0; i < folder.nodes.size(); ++i) {
        const Note& node = folder.nodes.at(i);
        while (open.size() > 1 && open.back().first >= node.level) open.pop_back();
        // Take levels 0,1,1,0. The first node is followed by a deeper one, so it becomes a
        // container holding both level-1 nodes as records. The last node pops that container and
        // lands in the folder's container.
        const bool parent = i + 1 < folder.nodes.size() && folder.nodes.at(i + 1).level > node.level;
        if (!parent) {
            tree_.addRecord(open.back().second, node.name, node.text, node.date);
            continue;
        }
        const pugi::xml_node inner = tree_.addContainer(open.back().second, node.name);
        if (!node.text.isEmpty()) tree_.addRecord(inner, node.name, node.text, node.date);
        open.emplace_back(node.level, inner);
    }
}

}  // namespace scrivora
