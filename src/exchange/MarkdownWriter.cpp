/*
 * Writes the export tree as folders of Markdown files under the staging root. write first makes
 * every folder ExportPaths names. It then gives each node with a file its front matter followed by
 * its record text, which ExportedRecordText loads and markdownOf converts. A node with children
 * but no file gets an _index.md holding only front matter. markdownOf edits the document in place
 * before Qt's GitHub-dialect export: it first marks wholly monospaced paragraphs as fenced code,
 * then moves blanks out of emphasised runs.
 */
#include "exchange/MarkdownWriter.h"

#include "exchange/ExportedRecordText.h"

#include <QDir>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace scrivora::exchange {

namespace {

// A double-quoted YAML scalar: any title or tag stays one value.
QString yamlString(const QString& text) {
    // Backslashes are escaped first, so the backslashes added for quotes and control characters
    // are not doubled afterwards; a"b becomes "a\"b".
    QString quoted = text;
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    quoted.replace(u'\n', QLatin1String("\\n")).replace(u'\r', QLatin1String("\\r")).replace(u'\t', QLatin1String("\\t"));
    return u'"' + quoted + u'"';
}

// Title and weight are always written; tags and date only when present. For title Notes, tags x
// and y and weight 2 this gives ---, title: "Notes", tags: ["x", "y"], weight: 2, --- and then a
// blank line.
QString frontMatter(const ExportNode& node, int weight) {
    QString yaml = QStringLiteral("---\ntitle: %1\n").arg(yamlString(node.shownTitle()));
    if (!node.tags.isEmpty()) {
        QStringList tags;
        for (const QString& tag : node.tags) tags << yamlString(tag);
        yaml += QStringLiteral("tags: [%1]\n").arg(tags.join(QStringLiteral(", ")));
    }
    if (!node.date.isEmpty()) yaml += QStringLiteral("date: %1\n").arg(yamlString(node.date));
    return yaml + QStringLiteral("weight: %1\n---\n\n").arg(weight);
}

// Each node's place among its siblings, from 1: file names sort by title, so the order of the tree
// travels in the front matter.
std::vector<int> siblingPlaces(const std::vector<ExportNode>& nodes) {
    // counts is indexed by parent + 1, so a parent of -1 uses slot 0, and the vector needs one
    // slot more than there are nodes. Parents -1, 0, 0, -1 give places 1, 1, 2, 2.
    std::vector<int> places(nodes.size());
    std::vector<int> counts(nodes.size() + 1, 0);
    for (size_t index = 0; index < nodes.size(); ++index)
        places[index] = ++counts[static_cast<size_t>(nodes[index].parent + 1)];
    return places;
}

bool isMonospaced(const QTextCharFormat& format) {
    static const QStringList families = {QStringLiteral("courier new"), QStringLiteral("courier"),
                                         QStringLiteral("consolas"),    QStringLiteral("lucida console"),
                                         QStringLiteral("monospace"),   QStringLiteral("dejavu sans mono"),
                                         QStringLiteral("liberation mono")};
    // The fixed-pitch flag decides on its own. Otherwise only the first named family is compared,
    // lowercased, with the list, so a monospaced font missing from the list is not code.
    if (format.fontFixedPitch()) return true;
    const QStringList named = format.fontFamilies().toStringList();
    return !named.isEmpty() && families.contains(named.first().toLower());
}

// A paragraph with text, all of it in a monospaced font: code.
bool isCodeBlock(const QTextBlock& block) {
    // Blank paragraphs and list items are never code, so an empty monospaced line opens no fence
    // and list items stay list items.
    if (block.text().trimmed().isEmpty() || block.textList()) return false;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (!isMonospaced(it.fragment().charFormat())) return false;
    return true;
}

void markCodeBlocks(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!isCodeBlock(block)) continue;
        QTextBlockFormat format = block.blockFormat();
        // toMarkdown writes a block carrying this property as a fenced code block.
        format.setProperty(QTextFormat::BlockCodeFence, QChar(u'`'));
        QTextCursor(block).setBlockFormat(format);
    }
}

bool isEmphasised(const QTextCharFormat& format) {
    // Underline does not count, because Markdown has no marker for it.
    return format.fontWeight() >= QFont::DemiBold || format.fontItalic() || format.fontStrikeOut();
}

// Markdown's emphasis opens and closes only next to a word: blanks at the edges of a bold or italic run
// are taken out of it, else "**alpha **" would show its asterisks.
void trimEmphasis(QTextDocument& document) {
    struct Blank {
        int position;
        QTextCharFormat format;
    };
    // Positions are gathered first and formats changed afterwards, because changing formats while
    // walking fragments splits and merges the fragments being walked.
    QList<Blank> blanks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!isEmphasised(fragment.charFormat()) || fragment.charFormat().isImageFormat()) continue;
            const QString text = fragment.text();
            // Leading blanks. For a run "alpha " at position 10, the trailing loop below queues
            // position 15. A run made only of blanks is queued by both loops and set to the same
            // plain format twice.
            for (qsizetype at = 0; at < text.size() && text[at].isSpace(); ++at)
                blanks.append({fragment.position() + static_cast<int>(at), fragment.charFormat()});
            for (qsizetype at = text.size() - 1; at >= 0 && text[at].isSpace(); --at)
                blanks.append({fragment.position() + static_cast<int>(at), fragment.charFormat()});
        }
    for (Blank& blank : blanks) {
        // Only weight, italic and strike are cleared; the rest of the run's format, such as its
        // font or anchor, stays on the blank.
        blank.format.setFontWeight(QFont::Normal);
        blank.format.setFontItalic(false);
        blank.format.setFontStrikeOut(false);
        // A selection of exactly one character, restyled on its own.
        QTextCursor cursor(&document);
        cursor.setPosition(blank.position);
        cursor.setPosition(blank.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(blank.format);
    }
}

}  // namespace

// ExportPaths gets the "md" extension and a predicate that accepts every node.
MarkdownWriter::MarkdownWriter(const std::vector<ExportNode>& nodes, ExportProgress& progress)
    : nodes_(nodes), progress_(progress), paths_(nodes, QStringLiteral("md"), [](const ExportNode&) { return true; }) {}

void MarkdownWriter::write(const ExportStaging& staging) {
    const QDir root(staging.root());
    // Folders are made before any file is written into them.
    for (const QString& folder : paths_.folders()) staging.makeFolder(root.filePath(folder));
    const std::vector<int> places = siblingPlaces(nodes_);
    for (size_t index = 0; index < nodes_.size(); ++index) {
        // Nodes with an empty path are not written as records; only those with children get an
        // _index.md.
        if (!paths_.file(index).isEmpty()) {
            staging.writeFile(root.filePath(paths_.file(index)), file(index, places[index], staging));
            // Progress advances only for record files, not for _index.md files.
            progress_.step();
        } else if (ExportNode::hasChildren(nodes_, index)) {
            // A folder's own title and place, where Hugo keeps a section's.
            const QString folder = root.filePath(paths_.folderOf(index + 1));
            staging.writeFile(QDir(folder).filePath(QStringLiteral("_index.md")),
                              frontMatter(nodes_[index], places[index]).toUtf8());
        }
    }
}

QString MarkdownWriter::markdownOf(QTextDocument& document) {
    // Both steps change the caller's document; code blocks are marked before emphasis is trimmed.
    markCodeBlocks(document);
    trimEmphasis(document);
    return document.toMarkdown(QTextDocument::MarkdownDialectGitHub);
}

QByteArray MarkdownWriter::file(size_t index, int weight, const ExportStaging& staging) {
    const ExportNode& node = nodes_[index];
    QString markdown = frontMatter(node, weight);
    QTextDocument document;
    // If loading fails, the file holds the front matter alone.
    if (ExportedRecordText::load(document, paths_, index, node, staging)) markdown += markdownOf(document);
    return markdown.toUtf8();
}

}  // namespace scrivora::exchange
