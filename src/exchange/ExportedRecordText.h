#pragma once

#include "exchange/ExportPaths.h"
#include "exchange/ExportStaging.h"

class QTextDocument;

namespace scrivora::exchange {

// A record's text as a file among files shows it: links to other records lead to their files, links
// no browser may follow are left as text, and the pictures lie beside it.
class ExportedRecordText {
public:
    // Loads node `index`'s text into `document` so; false, and nothing loaded, for a record without
    // text or one no password opened.
    static bool load(QTextDocument& document, ExportPaths& paths, size_t index, const ExportNode& node,
                     const ExportStaging& staging);
};

}  // namespace scrivora::exchange
