/*
 * Exports each record of a document to its own file, in text, RTF or HTML, inside a folder tree
 * that mirrors the document's containers. exportTo first plans every path, then creates the
 * planned folders and writes the files in an ExportStaging area that is committed at the end.
 * Planning must come first: HTML links between records are rewritten to relative addresses through
 * filesByUid_, which is complete only after every record is planned. Records whose bytes cannot be
 * read are reported on stderr and get no file.
 */
#include "cli/RecordExporter.h"

#include "cli/ExportStaging.h"
#include "cli/HtmlLinks.h"
#include "document/RecordLink.h"
#include "editor/rtf/RecordRtf.h"
#include "text/VisibleText.h"

#include <QDir>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace scrivora::cli {

namespace {

QString joined(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

// The address of `target` from a file in `fromFolder`, both relative to the export's root.
QString relativeHref(const QString& fromFolder, const QString& target) {
    // Both paths are rooted at "/" so QDir relates them as absolute paths; from "A/B" to
    // "A/C/x.html" gives "../C/x.html", then percent-encoded.
    const QDir from(u'/' + fromFolder);
    QUrl url;
    url.setPath(from.relativeFilePath(u'/' + target));
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace

RecordExporter::RecordExporter(const XmlDocument& document, ExportFormat format,
                               const QString& recordPassword)
    : format_(format), reader_(document, recordPassword), nodes_(buildNodeList(document.documentElement())) {
    // folders_ has one more slot than there are nodes: node i uses slot i+1, and parent index -1
    // maps to slot 0, the root. names_ is sized the same way.
    folders_.resize(nodes_.size() + 1);
    names_.resize(nodes_.size() + 1);
    files_.resize(nodes_.size());
}

int RecordExporter::exportTo(const QString& folder, ExportStaging::Privacy privacy) {
    planFiles();
    ExportStaging staging(folder, privacy);
    const QDir root(staging.root());
    for (const QString& planned : plannedFolders_) staging.makeFolder(root.filePath(planned));
    int written = 0;
    for (size_t index = 0; index < nodes_.size(); ++index)
        if (!files_[index].isEmpty() && writeRecord(staging, index)) ++written;
    staging.commit();
    return written;
}

void RecordExporter::planFiles() {
    // The root slot is empty but not null, so folderOf stops recursing there, and joined puts
    // top-level entries directly in the export root with no leading slash.
    folders_.front() = QStringLiteral("");
    for (size_t index = 0; index < nodes_.size(); ++index) {
        if (!nodes_[index].isRecord)
            folderOf(static_cast<int>(index));  // empty containers show in the export too
        else
            planRecord(index);
    }
}

// Memoised: a null slot means not yet planned, so each container is named and added to
// plannedFolders_ once. Recursing on the parent first puts parents before children in that list,
// which exportTo needs to create them in order.
QString RecordExporter::folderOf(int index) {
    QString& folder = folders_[static_cast<size_t>(index + 1)];
    if (!folder.isNull()) return folder;
    const DocumentNode& node = nodes_[static_cast<size_t>(index)];
    folder = joined(folderOf(node.parent), namesIn(node.parent).unique(node.title));
    plannedFolders_ << folder;
    return folder;
}

void RecordExporter::planRecord(size_t index) {
    const DocumentNode& node = nodes_[index];
    QString whyNot;
    // Reads the record once to learn whether it can be exported. An unreadable record is skipped
    // with its reason and keeps an empty files_ entry, which exportTo then passes over.
    if (!reader_.bytes(node.element, &whyNot)) {
        std::fprintf(stderr, "skipped \"%s\": %s\n", qPrintable(VisibleText::ofLine(node.title)),
                     qPrintable(whyNot));
        return;
    }
    files_[index] = joined(folderOf(node.parent), namesIn(node.parent).unique(node.title, extension()));
    const QString uid = RecordLink::uidOf(node.element);
    // Only records with a uid can be link targets in HTML output.
    if (!uid.isEmpty()) filesByUid_.insert(uid, files_[index]);
}

bool RecordExporter::writeRecord(const ExportStaging& staging, size_t index) {
    QString whyNot;
    const std::optional<QByteArray> bytes = reader_.bytes(nodes_[index].element, &whyNot);
    // A record that cannot be read at write time is left out and not counted.
    if (!bytes) return false;
    staging.writeFile(QDir(staging.root()).filePath(files_[index]), formatted(*bytes, files_[index]));
    return true;
}

QByteArray RecordExporter::formatted(const QByteArray& recordBytes, const QString& file) const {
    if (format_ == ExportFormat::Text) return rtf::plainText(recordBytes).toUtf8();
    // RTF records are copied unchanged. Others are loaded into a QTextDocument and saved from
    // there as RTF or HTML.
    if (format_ == ExportFormat::Rtf && rtf::isRtf(recordBytes)) return recordBytes;
    QTextDocument document;
    rtf::loadRecordText(document, recordBytes);
    if (format_ == ExportFormat::Rtf) return rtf::saveRecordText(document);
    // The file's folder part, e.g. "A/B" for "A/B/note.html", from which link addresses are made
    // relative. A uid with no exported file gives an empty address.
    const QString folder = file.section(u'/', 0, -2);
    HtmlLinks::keepOnlySafe(document, [&](const QString& uid) {
        const QString target = filesByUid_.value(uid);
        return target.isEmpty() ? QString() : relativeHref(folder, target);
    });
    return document.toHtml().toUtf8();
}

QString RecordExporter::extension() const {
    switch (format_) {
        case ExportFormat::Text:
            return QStringLiteral("txt");
        case ExportFormat::Rtf:
            return QStringLiteral("rtf");
        case ExportFormat::Html:
            return QStringLiteral("html");
    }
    return {};
}

}  // namespace scrivora::cli
