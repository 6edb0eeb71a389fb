#include "exchange/PlainTextWriter.h"

#include "rtf/RtfPlainText.h"

namespace scrivora::exchange {

namespace {

QString block(const ExportNode& node, const QString& path) {
    QString text = path + u'\n' + QString(path.size(), u'=') + u'\n';
    if (!node.tags.isEmpty()) text += QStringLiteral("tags: %1\n").arg(node.tags.join(QStringLiteral(", ")));
    if (!node.date.isEmpty()) text += QStringLiteral("date: %1\n").arg(node.date);
    QString body = node.locked ? QString() : rtf::plainText(node.text);
    while (body.endsWith(u'\n') || body.endsWith(u'\r')) body.chop(1);
    if (!body.isEmpty()) text += u'\n' + body + u'\n';
    return text + u'\n';
}

// The titles down to the node; a deep node shows its last levels only, so that a tree thousands of
// levels deep does not make a file that grows with the square of its depth.
QString pathOf(const std::vector<ExportNode>& nodes, size_t index) {
    constexpr int kLevels = 8;
    QStringList titles;
    int at = static_cast<int>(index);
    for (; at >= 0 && titles.size() < kLevels; at = nodes[static_cast<size_t>(at)].parent)
        titles.prepend(nodes[static_cast<size_t>(at)].shownTitle());
    if (at >= 0) titles.prepend(QStringLiteral("…"));
    return titles.join(QStringLiteral(" › "));
}

}  // namespace

QByteArray PlainTextWriter::write(const std::vector<ExportNode>& nodes, ExportProgress& progress) {
    QByteArray text;
    for (size_t index = 0; index < nodes.size(); ++index) {
        text += block(nodes[index], pathOf(nodes, index)).toUtf8();
        progress.step();
    }
    return text;
}

}  // namespace scrivora::exchange
