/*
 * Maps the command-line format names to TreeFormat by their position in one list and writes a tree
 * in either of two ways. Site and Markdown are written through an ExportStaging, which is
 * committed only after the writer returns. The other formats are first built whole in memory by
 * fileContent and then written atomically over the destination. Progress is started with the node
 * count before either path runs.
 */
#include "exchange/TreeExport.h"

#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "exchange/ExportError.h"
#include "exchange/MarkdownWriter.h"
#include "exchange/OdtWriter.h"
#include "exchange/OpmlWriter.h"
#include "exchange/PdfBookWriter.h"
#include "exchange/PlainTextWriter.h"
#include "exchange/SiteWriter.h"

namespace scrivora::exchange {

namespace {

// The order must follow the declaration of TreeFormat, because formatNamed casts an index to the
// enumerator: "pdf" at index 2 becomes TreeFormat::Pdf.
const QStringList kNames = {QStringLiteral("site"), QStringLiteral("markdown"), QStringLiteral("pdf"),
                            QStringLiteral("odt"),  QStringLiteral("opml"),     QStringLiteral("text")};

}  // namespace

std::optional<TreeFormat> TreeExport::formatNamed(const QString& name) {
    const qsizetype at = kNames.indexOf(name);
    // indexOf compares case-sensitively, so "PDF" or an unknown name gives nothing.
    if (at < 0) return std::nullopt;
    return static_cast<TreeFormat>(at);
}

QStringList TreeExport::formatNames() {
    return kNames;
}

bool TreeExport::writesFolder(TreeFormat format) {
    return format == TreeFormat::Site || format == TreeFormat::Markdown;
}

QString TreeExport::extension(TreeFormat format) {
    switch (format) {
        case TreeFormat::Pdf:
            return QStringLiteral("pdf");
        case TreeFormat::Odt:
            return QStringLiteral("fodt");
        case TreeFormat::Opml:
            return QStringLiteral("opml");
        case TreeFormat::Text:
            return QStringLiteral("txt");
        case TreeFormat::Site:
        case TreeFormat::Markdown:
            break;
    }
    // Folder formats have no extension and yield an empty string.
    return {};
}

void TreeExport::write(TreeFormat format, const std::vector<ExportNode>& nodes, const QString& title,
                       const QString& destination, ExportStaging::Privacy privacy, ExportProgress& progress) {
    progress.start(static_cast<int>(nodes.size()));
    if (writesFolder(format)) {
        ExportStaging staging(destination, privacy);
        if (format == TreeFormat::Site)
            SiteWriter(nodes, title, progress).write(staging);
        else
            MarkdownWriter(nodes, progress).write(staging);
        // Reached only when the writer returned; a writer that throws (an error, or a cancel)
        // never gets the staged folder committed.
        staging.commit();
        return;
    }
    // The whole content is built before the destination is touched, so a cancel or failure while
    // building leaves the old file as it was.
    const QByteArray content = fileContent(format, nodes, title, progress);
    try {
        writeFileAtomically(destination, content, {.privateFile = privacy == ExportStaging::Privacy::OwnerOnly});
    } catch (const DocumentError& error) {
        // A DocumentError from the write becomes an ExportError naming the destination and its
        // reason.
        throw ExportError{QStringLiteral("cannot write %1: %2").arg(destination, error.reason())};
    }
}

QByteArray TreeExport::fileContent(TreeFormat format, const std::vector<ExportNode>& nodes, const QString& title,
                                   ExportProgress& progress) {
    switch (format) {
        case TreeFormat::Pdf:
            return PdfBookWriter(nodes, title, progress).write();
        case TreeFormat::Odt:
            return OdtWriter(nodes, progress).write();
        case TreeFormat::Opml:
            return OpmlWriter::write(nodes, title, progress);
        case TreeFormat::Text:
            return PlainTextWriter::write(nodes, progress);
        case TreeFormat::Site:
        case TreeFormat::Markdown:
            break;
    }
    // write never sends the folder formats here; for them the result would be empty bytes.
    return {};
}

}  // namespace scrivora::exchange
