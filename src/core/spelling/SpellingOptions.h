#pragma once

#include <QString>
#include <QStringList>

namespace scrivora {

// Whether records are checked and with which dictionaries, in $XDG_CONFIG_HOME/scrivora/spelling.ini
// (settings.xml keeps exactly its own content):
//   [spelling] enabled=true, dictionaries=en_US,ru_RU (none or missing: the default choice)
struct SpellingOptions {
    bool enabled = true;
    QStringList dictionaries;

    static QString defaultFile();
    static SpellingOptions read(const QString& fileName = defaultFile());
    // False when the file cannot be written.
    bool write(const QString& fileName = defaultFile()) const;

    bool operator==(const SpellingOptions&) const = default;
};

}  // namespace scrivora
