#pragma once

#include <QString>

namespace scrivora {

// The name under which the program keeps what belongs to one document file (its backups, its recovery
// copy, its lock): "<document name>-<short hash of its canonical path>". The same file reached by
// another path (a symbolic link, "..", a relative name) gets the same name; two documents of one name in
// different folders get different ones.
class DocumentKey {
public:
    // Symbolic links resolved; for a file that does not exist yet, its folder's canonical path.
    static QString canonicalPath(const QString& documentPath);
    static QString of(const QString& documentPath);
};

}  // namespace scrivora
