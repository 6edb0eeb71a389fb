#include "cli/RecordExporter.h"

#include "cli/ExportStaging.h"
#include "cli/HtmlLinks.h"
#include "editor/rtf/RecordRtf.h"
#include "text/VisibleText.h"

#include <QDir>
#include <QTextDocument>

#include <cstdio>

namespace scrivora::cli {

RecordExporter::RecordExporter(const XmlDocument& document, ExportFormat format,
                               const QString& recordPassword)
    : format_(format), reader_(document, recordPassword), nodes_(buildNodeList(document.documentElement())) {
    folders_.resize(nodes_.size() + 1);
    names_.resize(nodes_.size() + 1);
}

int RecordExporter::exportTo(const QString& folder, ExportStaging::Privacy privacy) {
    ExportStaging staging(folder, privacy);
    staging_ = &staging;
    folders_.front() = staging.root();
    int written = 0;
    for (size_t index = 0; index < nodes_.size(); ++index) {
        if (!nodes_[index].isRecord)
            folderOf(static_cast<int>(index));  // empty containers show in the export too
        else if (exportRecord(index))
            ++written;
    }
    staging.commit();
    staging_ = nullptr;
    return written;
}

QString RecordExporter::folderOf(int index) {
    QString& folder = folders_[static_cast<size_t>(index + 1)];
    if (!folder.isEmpty()) return folder;
    const DocumentNode& node = nodes_[static_cast<size_t>(index)];
    folder = QDir(folderOf(node.parent)).filePath(namesIn(node.parent).unique(node.title));
    staging_->makeFolder(folder);
    return folder;
}

bool RecordExporter::exportRecord(size_t index) {
    const DocumentNode& node = nodes_[index];
    QString whyNot;
    const std::optional<QByteArray> bytes = reader_.bytes(node.element, &whyNot);
    if (!bytes) {
        std::fprintf(stderr, "skipped \"%s\": %s\n", qPrintable(VisibleText::ofLine(node.title)),
                     qPrintable(whyNot));
        return false;
    }
    const QString file =
        QDir(folderOf(node.parent)).filePath(namesIn(node.parent).unique(node.title, extension()));
    staging_->writeFile(file, formatted(*bytes));
    return true;
}

QByteArray RecordExporter::formatted(const QByteArray& recordBytes) const {
    if (format_ == ExportFormat::Text) return rtf::plainText(recordBytes).toUtf8();
    if (format_ == ExportFormat::Rtf && rtf::isRtf(recordBytes)) return recordBytes;
    QTextDocument document;
    rtf::loadRecordText(document, recordBytes);
    if (format_ == ExportFormat::Rtf) return rtf::saveRecordText(document);
    HtmlLinks::keepOnlySafe(document);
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
