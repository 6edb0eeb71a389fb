#pragma once

#include <QString>

#include <functional>

class QTextDocument;

namespace scrivora::exchange {

// The links an exported HTML file may keep. A browser follows a link as the page says, and a record's
// link may say "javascript:" or name any handler of the desktop; so only web, mail and local file
// addresses stay links, written as they were checked, and every other link becomes plain text. A link
// to another record leads to that record's exported file.
class HtmlLinks {
public:
    // The address of the exported file of the record with a uid; empty when it has none.
    using RecordFileHref = std::function<QString(const QString& uid)>;

    static void keepOnlySafe(QTextDocument& document, const RecordFileHref& recordHref);
};

}  // namespace scrivora::exchange
