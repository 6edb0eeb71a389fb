/*
 * Writes a static HTML site into a staging folder. The constructor plans a path for every node,
 * reserving index.html and style.css, and lists the nodes that got a page in pages_. write() then
 * makes the folders, writes the stylesheet, writes one page per entry of pages_, and writes the
 * index last. Each page is the head, the breadcrumbs, the title and meta line, the record's body
 * and the pager. Every href is made relative to the folder of the page that holds it.
 */
#include "exchange/SiteWriter.h"

#include "exchange/ExportedRecordText.h"

#include <QDir>
#include <QTextDocument>

namespace scrivora::exchange {

namespace {

// These two names are reserved through ExportPaths, so no record file can take them.
const QString kIndex = QStringLiteral("index.html");
const QString kStyle = QStringLiteral("style.css");

// Light and dark as the browser prefers; no web fonts, nothing fetched.
const char* const kStyleSheet = R"(body { font-family: sans-serif; line-height: 1.5; max-width: 52em; margin: 1em auto;
  padding: 0 1em; color: #1d1d1f; background: #fdfdfd; }
a { color: #0b57d0; }
nav.crumbs, nav.pager, p.meta { font-size: 0.9em; color: #5f6368; }
nav.pager { display: flex; justify-content: space-between; margin-top: 2em; border-top: 1px solid #ccc;
  padding-top: 0.5em; }
span.tag { display: inline-block; border: 1px solid #bbb; border-radius: 0.8em; padding: 0 0.5em;
  margin-right: 0.3em; }
table { border-collapse: collapse; }
td, th { border: 1px solid #999; padding: 0.2em 0.4em; }
img { max-width: 100%; height: auto; }
pre, code { font-family: monospace; }
ul.tree, ul.tree ul { list-style: none; padding-left: 1.2em; }
summary { cursor: pointer; }
@media (prefers-color-scheme: dark) {
  body { color: #e3e3e3; background: #1e1f22; }
  a { color: #8ab4f8; }
  nav.crumbs, nav.pager, p.meta { color: #a0a4a8; }
  td, th { border-color: #666; }
}
)";

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The title is escaped. The stylesheet link is relative to `folder`, so pages in subfolders still
// reach the style.css at the root.
QString head(const QString& title, const QString& folder) {
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                          "<title>%1</title>\n<link rel=\"stylesheet\" href=\"%2\">\n</head>\n<body>\n")
        .arg(escaped(title), ExportPaths::relativeHref(folder, kStyle));
}

// What QTextDocument::toHtml() puts inside <body>, without the page around it.
QString bodyOf(const QString& html) {
    // The search continues to the '>' after "<body" so that the tag's attributes are skipped. If
    // either tag is missing the result is empty. For example, "<body style=\"x\">Hi</body>" gives
    // "Hi".
    const qsizetype open = html.indexOf(QLatin1String("<body"));
    const qsizetype start = open < 0 ? -1 : html.indexOf(u'>', open);
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"));
    return start < 0 || end < start ? QString() : html.mid(start + 1, end - start - 1);
}

}  // namespace

SiteWriter::SiteWriter(const std::vector<ExportNode>& nodes, const QString& title, ExportProgress& progress)
    : nodes_(nodes),
      title_(title),
      progress_(progress),
      paths_(nodes, QStringLiteral("html"), [](const ExportNode&) { return true; }, {kIndex, kStyle}) {
    // Indexes are pushed in increasing order, and pager()'s lower_bound depends on that.
    for (size_t index = 0; index < nodes.size(); ++index)
        if (!paths_.file(index).isEmpty()) pages_.push_back(index);
}

void SiteWriter::write(const ExportStaging& staging) {
    const QDir root(staging.root());
    for (const QString& folder : paths_.folders()) staging.makeFolder(root.filePath(folder));
    staging.writeFile(root.filePath(kStyle), QByteArray(kStyleSheet));
    for (const size_t index : pages_) {
        staging.writeFile(root.filePath(paths_.file(index)), page(index, staging));
        // Progress advances once per written page, not once per node.
        progress_.step();
    }
    // The index is written after every page.
    staging.writeFile(root.filePath(kIndex), indexPage());
}

QByteArray SiteWriter::page(size_t index, const ExportStaging& staging) {
    const ExportNode& node = nodes_[index];
    const QString folder = paths_.folderOf(index);
    QString html = head(node.shownTitle(), folder) + breadcrumbs(index, folder);
    html += QStringLiteral("<h1>%1</h1>\n").arg(escaped(node.shownTitle()));
    QStringList meta;
    for (const QString& tag : node.tags) meta << QStringLiteral("<span class=\"tag\">%1</span>").arg(escaped(tag));
    if (!node.date.isEmpty()) meta << escaped(node.date);
    if (!meta.isEmpty()) html += QStringLiteral("<p class=\"meta\">%1</p>\n").arg(meta.join(u' '));
    html += QStringLiteral("<main>\n%1\n</main>\n").arg(body(index, staging)) + pager(index, folder);
    return (html + QStringLiteral("</body>\n</html>\n")).toUtf8();
}

QString SiteWriter::body(size_t index, const ExportStaging& staging) {
    QTextDocument document;
    // When the record cannot be loaded, the page gets an empty <main>.
    if (!ExportedRecordText::load(document, paths_, index, nodes_[index], staging)) return {};
    return bodyOf(document.toHtml());
}

QString SiteWriter::link(size_t index, const QString& fromFolder) const {
    const QString& file = paths_.file(index);
    const QString title = escaped(nodes_[index].shownTitle());
    // A node without a page shows as plain escaped text instead of a link.
    if (file.isEmpty()) return title;
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(ExportPaths::relativeHref(fromFolder, file), title);
}

QString SiteWriter::breadcrumbs(size_t index, const QString& folder) const {
    QStringList path;
    // Climbs parent links until -1, prepending each one, so the crumbs run from the top of the
    // tree down to the direct parent. The node itself is left out.
    for (int at = nodes_[index].parent; at >= 0; at = nodes_[static_cast<size_t>(at)].parent)
        path.prepend(link(static_cast<size_t>(at), folder));
    // The home link leads every trail.
    path.prepend(QStringLiteral("<a href=\"%1\">⌂</a>").arg(ExportPaths::relativeHref(folder, kIndex)));
    return QStringLiteral("<nav class=\"crumbs\">%1</nav>\n").arg(path.join(QStringLiteral(" › ")));
}

QString SiteWriter::pager(size_t index, const QString& folder) const {
    // Called only for indexes that are in pages_, so `at` lands on the current page. With pages_ =
    // {0, 2, 5}, index 2 links back to 0 and forward to 5, while index 0 gets no previous link and
    // 5 no next link.
    const auto at = std::lower_bound(pages_.begin(), pages_.end(), index);
    const QString previous = at == pages_.begin()
                                 ? QString()
                                 : QStringLiteral("<a rel=\"prev\" href=\"%1\">← %2</a>")
                                       .arg(ExportPaths::relativeHref(folder, paths_.file(*(at - 1))),
                                            escaped(nodes_[*(at - 1)].shownTitle()));
    const QString next = at + 1 >= pages_.end()
                             ? QString()
                             : QStringLiteral("<a rel=\"next\" href=\"%1\">%2 →</a>")
                                   .arg(ExportPaths::relativeHref(folder, paths_.file(*(at + 1))),
                                        escaped(nodes_[*(at + 1)].shownTitle()));
    return QStringLiteral("<nav class=\"pager\"><span>%1</span><span>%2</span></nav>\n").arg(previous, next);
}

// Nested lists built from the depths alone, without recursion: a tree may be deeper than any stack.
QByteArray SiteWriter::indexPage() const {
    QString html = head(title_, QString()) +
                   QStringLiteral("<h1>%1</h1>\n<ul class=\"tree\">\n").arg(escaped(title_));
    // This assumes top-level nodes have depth 0 and each child is one deeper than its parent, so
    // the number of open lists equals the current depth. For A (depth 0) with child B (depth 1)
    // followed by C (depth 0), A opens one list, B becomes a plain item, and C closes that list
    // first.
    int openDepth = 0;  // how many folded lists are open
    for (size_t index = 0; index < nodes_.size(); ++index) {
        for (; openDepth > nodes_[index].depth; --openDepth) html += QStringLiteral("</ul></details></li>\n");
        const QString label = link(index, QString());
        if (ExportNode::hasChildren(nodes_, index)) {
            html += QStringLiteral("<li><details open><summary>%1</summary><ul>\n").arg(label);
            ++openDepth;
        } else {
            html += QStringLiteral("<li>%1</li>\n").arg(label);
        }
    }
    // Closes the lists still open after the last node.
    for (; openDepth > 0; --openDepth) html += QStringLiteral("</ul></details></li>\n");
    return (html + QStringLiteral("</ul>\n</body>\n</html>\n")).toUtf8();
}

}  // namespace scrivora::exchange
