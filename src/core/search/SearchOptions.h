#pragma once

#include "search/TextMatcher.h"

#include <QString>

namespace scrivora {

// The search window's options beyond its three fields, in $XDG_CONFIG_HOME/scrivora/search.ini
// (settings.xml keeps exactly its own content). Never a search text: what was looked for stays in
// memory.
//   [search] wholeWord=false, matchCase=false, regularExpression=false
struct SearchOptions {
    static QString defaultFile();
    static MatchOptions read(const QString& fileName = defaultFile());
    // False when the file cannot be written.
    static bool write(const MatchOptions& options, const QString& fileName = defaultFile());
};

}  // namespace scrivora
