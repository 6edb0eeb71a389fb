#pragma once

#include "exchange/ExportPaths.h"
#include "exchange/ExportStaging.h"

class QTextDocument;

namespace scrivora::exchange {

// A record's pictures as image files beside its page: a page or Markdown file refers to them by their
// address instead of carrying them.
class ExportedPictures {
public:
    // Writes each distinct picture of `document` (node `index`'s text) once as a PNG file in the folder
    // of the node's file, and points the document's pictures at those files.
    static void saveBeside(QTextDocument& document, ExportPaths& paths, size_t index,
                           const ExportStaging& staging);
};

}  // namespace scrivora::exchange
