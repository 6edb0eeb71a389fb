#pragma once

#include <QString>

namespace scrivora {

class ProgramPaths;

// Which template a new document starts from when the command line does not say: the one the window
// would take, English exactly when the window would load a language file (the language of the
// settings, or of the system when the settings follow it, and a file of that language found).
bool windowWouldUseEnglishTemplate(const ProgramPaths& paths);

}  // namespace scrivora
