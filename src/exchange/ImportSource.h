#pragma once

#include "exchange/ImportedTree.h"

#include <QString>

#include <functional>
#include <memory>

namespace scrivora {

// What can be imported and how it is recognised: a folder is one of notes; a file goes by its
// extension, or, without a known one, by its first bytes.
class ImportSource {
public:
    enum class Format { Notes, CherryTreeXml, CherryTreeDatabase, Evernote, KeyNote, Opml };

    // Throws ImportFailure (UnknownFormat, Unreadable, Encrypted).
    static Format formatOf(const QString& path);
    // The whole source read into a tree in a document of its own, titled by the source's name.
    // Throws ImportFailure when any of it cannot be read, or when `keepGoing` says to stop.
    static std::unique_ptr<ImportedTree> read(const QString& path, std::function<bool()> keepGoing = {});
    // The file dialog's filter: "description|patterns" pairs.
    static QString fileFilter();
};

}  // namespace scrivora
