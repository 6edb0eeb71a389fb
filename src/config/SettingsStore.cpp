/*
 * Keeps the main window's settings file: read and save turn settings and file errors into an error
 * box rather than passing them on, so the caller learns of no failure.
 */
#include "config/SettingsStore.h"

#include "dialogs/UserDialogs.h"
#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "localization/Messages.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace scrivora {

SettingsStore::SettingsStore(UserDialogs& dialogs, const QString& fileName)
    : dialogs_(dialogs), fileName_(fileName) {}

TConfig SettingsStore::read() {
    TConfig config;
    if (!QFileInfo::exists(fileName_)) return config;
    try {
        // The bytes are read into the default-filled `config` in place, which is how values read
        // before a failure survive.
        readSettingsBytes(readWholeFile(fileName_), config);
    } catch (const SettingsError& error) {
        report(QStringLiteral("string0034"), error.text());
    } catch (const DocumentError& error) {
        report(QStringLiteral("string0034"), error.reason());
    }
    return config;
}

void SettingsStore::save(const TConfig& config) {
    try {
        const QString folder = QFileInfo(fileName_).absolutePath();
        // mkpath also succeeds for an existing folder; its failure is thrown here so it reaches
        // the same report.
        if (!QDir().mkpath(folder))
            throw DocumentError(DocumentError::Kind::WriteFailed,
                                QStringLiteral("%1: the folder cannot be created").arg(folder));
        writeFileAtomically(fileName_, settingsFileBytes(config));
    } catch (const DocumentError& error) {
        report(QStringLiteral("string0035"), error.reason());
    }
}

void SettingsStore::report(const QString& firstKey, const QString& reason) {
    // The box holds the first key's text, a carriage return, the text of string0001, then the
    // reason in double quotes and a full stop.
    dialogs_.showMessage(MessageKind::Error, Messages::text(firstKey) + QLatin1Char('\r') +
                                                 Messages::text(QStringLiteral("string0001")) +
                                                 QLatin1Char('"') + reason + QStringLiteral("\"."));
}

}  // namespace scrivora
