#pragma once

class QTextDocument;

namespace scrivora::cli {

// The links an exported HTML file may keep. A browser follows a link as the page says, and a record's
// link may say "javascript:" or name any handler of the desktop; so only web, mail and local file
// addresses stay links, written as they were checked, and every other link becomes plain text.
class HtmlLinks {
public:
    static void keepOnlySafe(QTextDocument& document);
};

}  // namespace scrivora::cli
