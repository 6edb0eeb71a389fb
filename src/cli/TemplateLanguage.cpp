#include "cli/TemplateLanguage.h"

#include "document/SafeFile.h"
#include "localization/SystemLanguage.h"
#include "settings/ProgramPaths.h"
#include "settings/SettingsFile.h"
#include "settings/TConfig.h"

#include <QFileInfo>

#include <stdexcept>

namespace scrivora {

namespace {

// A settings file that cannot be read leaves the defaults, as the window's start does after its
// message.
TConfig settingsOf(const ProgramPaths& paths) {
    TConfig config;
    const QString fileName = paths.settingsFile();
    if (!QFileInfo::exists(fileName)) return config;
    try {
        readSettingsBytes(readWholeFile(fileName), config);
    } catch (const std::runtime_error&) {  // SettingsError, DocumentError
        return TConfig();
    }
    return config;
}

}  // namespace

bool windowWouldUseEnglishTemplate(const ProgramPaths& paths) {
    const TConfig config = settingsOf(paths);
    const QString language = config.DefaultOSLanguage ? systemLanguageName() : config.CurrentLanguage;
    return language != QStringLiteral("russian") && !paths.languageFile(language).isEmpty();
}

}  // namespace scrivora
