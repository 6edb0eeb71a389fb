/*
 * Turns a list of node changes into text in one of two forms. For a reader, each node gets a line
 * naming its kinds of change and its path, followed by the removed and added lines of its visible
 * text. For scripts, each node gets one tab-separated line of comma-joined change words and both
 * paths. print picks the form and writes UTF-8 bytes straight to the stream. The text diff runs
 * only when the text bit is set and deciphers with the report's passwords, so encrypted sides that
 * no password opens both read "(encrypted)" and show no lines.
 */
#include "cli/DiffReport.h"

#include "cli/NodePath.h"
#include "cli/ReadableRecord.h"
#include "merge/LineDiff.h"
#include "text/VisibleText.h"

namespace scrivora::cli {

namespace {

// A null element gives an empty string instead of a call to nodePath, and readerLines tests that
// emptiness to pick which path to show.
QString path(pugi::xml_node element) {
    return element ? nodePath(element) : QString();
}

// What changed in the node's own fields: "text, tags".
QStringList changedFields(unsigned what) {
    QStringList fields;
    if (what & TextChanged) fields << QStringLiteral("text");
    if (what & TagsChanged) fields << QStringLiteral("tags");
    if (what & AttributesChanged) fields << QStringLiteral("attributes");
    return fields;
}

// Added and Deleted stand alone and hide every other bit. Otherwise the list follows the order
// renamed, moved, changed fields; for example, Renamed|TextChanged gives "renamed", "changed
// (text)".
QStringList kinds(unsigned what) {
    if (what & Added) return {QStringLiteral("added")};
    if (what & Deleted) return {QStringLiteral("deleted")};
    QStringList list;
    if (what & Renamed) list << QStringLiteral("renamed");
    if (what & Moved) list << QStringLiteral("moved");
    const QStringList fields = changedFields(what);
    if (!fields.isEmpty()) list << QStringLiteral("changed (%1)").arg(fields.join(QStringLiteral(", ")));
    return list;
}

// Control characters as visible escapes; a carriage return that ends no line is one of them.
QStringList lines(const QString& text) {
    // CRLF is folded to LF before escaping, so Windows line ends do not show as escaped carriage
    // returns. Trailing line ends are dropped so a final newline adds no empty line, and empty
    // text gives no lines at all.
    QString trimmed =
        VisibleText::ofText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    while (trimmed.endsWith(u'\n')) trimmed.chop(1);
    return trimmed.isEmpty() ? QStringList() : trimmed.split(u'\n');
}

void write(std::FILE* out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
}

}  // namespace

void DiffReport::print(const std::vector<NodeChange>& changes, bool tsv, std::FILE* out) const {
    for (const NodeChange& change : changes) write(out, tsv ? tsvLine(change) : readerLines(change));
}

QString DiffReport::readerLines(const NodeChange& change) const {
    const QString before = path(change.before);
    const QString after = path(change.after);
    QString line = kinds(change.what).join(QStringLiteral(", ")) + QStringLiteral(": ");
    // One path is shown when a side is missing or the path is the same on both sides, so an added
    // node shows only its after path. A rename or move shows "before -> after".
    if (before.isEmpty() || after.isEmpty() || before == after)
        line += before.isEmpty() ? after : before;
    else
        line += before + QStringLiteral(" -> ") + after;
    return line + u'\n' + textLines(change);
}

// The removed and added lines of the text a reader sees.
QString DiffReport::textLines(const NodeChange& change) const {
    if (!(change.what & TextChanged)) return {};
    QString text;
    // Unchanged lines of the diff are left out below; only removed and added ones are printed,
    // indented under the node's line.
    const std::vector<LineChange> diff = diffLines(lines(readableRecordText(change.before, passwords_)),
                                                   lines(readableRecordText(change.after, passwords_)));
    for (const LineChange& line : diff) {
        if (line.kind == LineChange::Kind::Removed) text += QStringLiteral("    - %1\n").arg(line.text);
        if (line.kind == LineChange::Kind::Added) text += QStringLiteral("    + %1\n").arg(line.text);
    }
    return text;
}

QString DiffReport::tsvLine(const NodeChange& change) {
    QStringList words;
    if (change.what & Added) words << QStringLiteral("added");
    if (change.what & Deleted) words << QStringLiteral("deleted");
    if (change.what & Renamed) words << QStringLiteral("renamed");
    if (change.what & Moved) words << QStringLiteral("moved");
    words << changedFields(change.what);
    return QStringLiteral("%1\t%2\t%3\n").arg(words.join(u','), path(change.before), path(change.after));
}

}  // namespace scrivora::cli
