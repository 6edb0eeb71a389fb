/*
 * Writes each readable record as its own file under a staging folder, and makes the folder visible
 * only through commit(). exportTo plans every path with ExportPaths, leaving locked nodes out, and
 * lists locked records in skipped_. It then creates the planned folders and writes each node that
 * has a file, using formatted(). That method chooses the output by format_: plain text, RTF passed
 * through or converted, or HTML whose record links are rewritten relative to the file.
 */
#include "exchange/RecordExporter.h"

#include "editor/rtf/RecordRtf.h"
#include "exchange/ExportPaths.h"
#include "exchange/HtmlLinks.h"

#include <QDir>
#include <QTextDocument>

namespace scrivora::exchange {

int RecordExporter::exportTo(const QString& folder, ExportStaging::Privacy privacy) {
    const ExportPaths paths(nodes_, extension(), [](const ExportNode& node) { return !node.locked; });
    // Cleared first, so skipped() describes only this export.
    skipped_.clear();
    for (const ExportNode& node : nodes_)
        if (node.isRecord && node.locked) skipped_ << node.title;
    ExportStaging staging(folder, privacy);
    const QDir root(staging.root());
    for (const QString& planned : paths.folders()) staging.makeFolder(root.filePath(planned));
    int written = 0;
    const auto fileOfUid = [&](const QString& uid) { return paths.fileOfUid(uid); };
    for (size_t index = 0; index < nodes_.size(); ++index) {
        const QString& file = paths.file(index);
        // An empty path means ExportPaths gave this node no file, for example because it is
        // locked.
        if (file.isEmpty()) continue;
        staging.writeFile(root.filePath(file), formatted(nodes_[index], file, fileOfUid));
        ++written;
    }
    // Reached only when every write has succeeded; a throw earlier leaves no commit.
    staging.commit();
    return written;
}

QByteArray RecordExporter::formatted(const ExportNode& node, const QString& file,
                                     const std::function<QString(const QString&)>& fileOfUid) const {
    if (format_ == RecordFileFormat::Text) return rtf::plainText(node.text).toUtf8();
    // Text already stored as RTF is passed through byte for byte, and anything else goes through
    // QTextDocument.
    if (format_ == RecordFileFormat::Rtf && rtf::isRtf(node.text)) return node.text;
    QTextDocument document;
    rtf::loadRecordText(document, node.text);
    if (format_ == RecordFileFormat::Rtf) return rtf::saveRecordText(document);
    // Drops the last path part: "a/b/c.html" gives "a/b", and a top-level file gives an empty
    // folder.
    const QString folder = file.section(u'/', 0, -2);
    HtmlLinks::keepOnlySafe(document, [&](const QString& uid) {
        const QString target = fileOfUid(uid);
        // A link to a record without a file maps to an empty string.
        return target.isEmpty() ? QString() : ExportPaths::relativeHref(folder, target);
    });
    return document.toHtml().toUtf8();
}

QString RecordExporter::extension() const {
    switch (format_) {
        case RecordFileFormat::Text:
            return QStringLiteral("txt");
        case RecordFileFormat::Rtf:
            return QStringLiteral("rtf");
        case RecordFileFormat::Html:
            return QStringLiteral("html");
    }
    return {};
}

}  // namespace scrivora::exchange
