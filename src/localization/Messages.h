#pragma once

#include <QString>

namespace scrivora {

// Every message, prompt and status text of the program, looked up by its key ("string0054", ...).
// While no language file is loaded, the key yields its built-in Russian text; the language loader
// makes the lookup read the loaded file instead.
class Messages {
public:
    static QString text(const QString& id);
};

}  // namespace scrivora
