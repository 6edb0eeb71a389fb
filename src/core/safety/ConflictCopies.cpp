/*
 * Finds a document's conflict copies by building one anchored regular expression per sync tool
 * from the escaped base name, that tool's middle part and the escaped suffix. Each file name in
 * the document's folder is then tested against the patterns in turn, and the first one that
 * matches names the tool.
 */
#include "safety/ConflictCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <optional>
#include <utility>

namespace scrivora {

namespace {

using Tool = ConflictCopy::Tool;

// The middle of each tool's name, between the document's base name and its suffix.
const std::array<std::pair<Tool, const char*>, 3> NamePatterns{{
    {Tool::Syncthing, R"(\.sync-conflict-\d{8}-\d{6}-[0-9A-Z]{7})"},
    {Tool::Nextcloud, R"( \(conflicted copy \d{4}-\d{2}-\d{2} \d{6}\))"},
    {Tool::Dropbox, R"( \(.+ conflicted copy \d{4}-\d{2}-\d{2}(?: \(\d+\))?\))"},
}};

using Patterns = QList<std::pair<Tool, QRegularExpression>>;

std::optional<Tool> toolOf(const QString& name, const Patterns& patterns) {
    for (const auto& [tool, pattern] : patterns)
        if (pattern.match(name).hasMatch()) return tool;
    return std::nullopt;
}

}  // namespace

QList<ConflictCopy> ConflictCopies::beside(const QString& documentPath) {
    const QFileInfo document(documentPath);
    // Escaped so that dots or brackets in the document's name match only themselves;
    // completeBaseName keeps everything before the last dot, so "a.b.scv" gives "a.b".
    const QString base = QRegularExpression::escape(document.completeBaseName());
    const QString suffix =
        document.suffix().isEmpty() ? QString() : QRegularExpression::escape(u'.' + document.suffix());
    Patterns patterns;
    for (const auto& [tool, middle] : NamePatterns)
        patterns.append({tool, QRegularExpression(u'^' + base + QLatin1String(middle) + suffix + u'$')});
    QList<ConflictCopy> copies;
    const QDir folder = document.absoluteDir();
    // Only plain files, sorted by name, so the result comes out in name order.
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        if (const std::optional<Tool> tool = toolOf(name, patterns))
            copies.append({folder.filePath(name), *tool});
    return copies;
}

}  // namespace scrivora
