#pragma once

#include "exchange/ExportNode.h"
#include "exchange/ExportPaths.h"
#include "exchange/ExportProgress.h"
#include "exchange/ExportStaging.h"

#include <vector>

class QTextDocument;

namespace scrivora::exchange {

// The tree as folders of GitHub-flavoured Markdown files: a file per record with its title, tags and
// date in a front-matter block, pictures as image files beside it, links to records as relative links
// and paragraphs set wholly in a monospaced font as fenced code.
class MarkdownWriter {
public:
    MarkdownWriter(const std::vector<ExportNode>& nodes, ExportProgress& progress);

    void write(const ExportStaging& staging);

    // A record's text as Markdown: paragraphs wholly monospaced become code, emphasis ends at words.
    static QString markdownOf(QTextDocument& document);

private:
    QByteArray file(size_t index, int weight, const ExportStaging& staging);

    const std::vector<ExportNode>& nodes_;
    ExportProgress& progress_;
    ExportPaths paths_;
};

}  // namespace scrivora::exchange
