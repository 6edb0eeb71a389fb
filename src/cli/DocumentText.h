#pragma once

#include "document/XmlDocument.h"

#include <QStringList>

#include <cstdio>

namespace scrivora::cli {

// A document as stable plain text, so that line-based tools such as git's diff show what changed: one
// block per node of the tree, in tree order, with its path, tags and date, then the text a reader sees.
// Nothing in it changes unless the document's content does (the time of the last save is left out).
// Control characters are visible escapes, as everywhere the tool prints document text: git shows the
// text on a terminal.
class DocumentText {
public:
    // `passwords` are tried on encrypted records.
    DocumentText(const XmlDocument& document, const QStringList& passwords)
        : document_(document), passwords_(passwords) {}

    void print(std::FILE* out) const;

private:
    const XmlDocument& document_;
    QStringList passwords_;
};

}  // namespace scrivora::cli
