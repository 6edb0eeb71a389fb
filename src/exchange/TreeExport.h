#pragma once

#include "exchange/ExportNode.h"
#include "exchange/ExportProgress.h"
#include "exchange/ExportStaging.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace scrivora::exchange {

enum class TreeFormat { Site, Markdown, Pdf, Odt, Opml, Text };

// An export of a tree (a snapshot's nodes) in one of the formats other programs read, written whole or
// not at all: a folder appears once complete, a file replaces its destination atomically.
class TreeExport {
public:
    // By the names the command line uses: site, markdown, pdf, odt, opml, text.
    static std::optional<TreeFormat> formatNamed(const QString& name);
    static QStringList formatNames();
    // Site and Markdown write a folder; the others one file.
    static bool writesFolder(TreeFormat format);
    // The file name extension of a one-file format.
    static QString extension(TreeFormat format);

    // `title` names the whole (the site's index, the PDF's and OPML's title). Throws ExportError when
    // it cannot be written and ExportProgress::Cancelled when cancelled; nothing is left behind then.
    static void write(TreeFormat format, const std::vector<ExportNode>& nodes, const QString& title,
                      const QString& destination, ExportStaging::Privacy privacy, ExportProgress& progress);

private:
    static QByteArray fileContent(TreeFormat format, const std::vector<ExportNode>& nodes, const QString& title,
                                  ExportProgress& progress);
};

}  // namespace scrivora::exchange
