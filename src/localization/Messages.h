#pragma once

#include <QString>

namespace scrivora {

// Every message, prompt and status text of the program, looked up by its key ("string0054", ...).
// While no language file is loaded, the key yields its built-in Russian text; the language loader
// makes the lookup read the loaded file instead.
class Messages {
public:
    static QString text(const QString& id);
    // For a key that two callers share with different built-in texts: the loaded file's text for
    // `id`, or the caller's own `builtInText` while no file is loaded.
    static QString text(const QString& id, const QString& builtInText);
};

}  // namespace scrivora
