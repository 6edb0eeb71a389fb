// The settings reader on any bytes: it fails only with its own error, keeping what it read before, and
// the program reads back to the same settings what it writes from them.
#include "fuzz_support.h"
#include "settings/SettingsFile.h"

namespace {

// What a written file holds once read: an empty text property is left out, so it reads as its default.
scrivora::TConfig asWritten(scrivora::TConfig config) {
    const scrivora::TConfig defaults;
    if (config.CurrentFontName.isEmpty()) config.CurrentFontName = defaults.CurrentFontName;
    if (config.CurrentLanguage.isEmpty()) config.CurrentLanguage = defaults.CurrentLanguage;
    return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    scrivora::TConfig config;
    try {
        scrivora::readSettingsBytes(scrivora::fuzz::bytes(data, size), config);
    } catch (const scrivora::SettingsError&) {
    }
    scrivora::TConfig reread;
    try {
        scrivora::readSettingsBytes(scrivora::settingsFileBytes(config), reread);
    } catch (const scrivora::SettingsError&) {
        scrivora::fuzz::fail("the settings file the program writes cannot be read");
    }
    if (!(reread == asWritten(config))) scrivora::fuzz::fail("the settings read back differ");
    return 0;
}
