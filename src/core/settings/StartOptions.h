#pragma once

#include <QString>

namespace scrivora {

// How the program starts without a document named on its command line. settings.xml must keep exactly
// its content, so the choice lives in a small INI file of its own, $XDG_CONFIG_HOME/scrivora/start.ini:
//   [start] reopenLastDocument=true (reopen the document used last, where it was left)
// A missing file or key, or a value that is neither true nor false, reads as the default.
struct StartOptions {
    bool reopenLastDocument = true;

    static QString defaultFile();
    static StartOptions read(const QString& fileName = defaultFile());
    // False when the file cannot be written.
    bool write(const QString& fileName = defaultFile()) const;

    bool operator==(const StartOptions&) const = default;
};

}  // namespace scrivora
