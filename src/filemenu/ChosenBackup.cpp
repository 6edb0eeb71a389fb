/*
 * Reads a chosen backup fully into memory. read tries one password without asking. ask first tries
 * the document's password behind a busy indicator, asks once for another when the backup needs it,
 * and reports a backup that still does not open. Every password copy is wiped right after use, and
 * the xml is released in the destructor.
 */
#include "filemenu/ChosenBackup.h"

#include "crypto/ScopedWipe.h"
#include "crypto/SecretText.h"
#include "dialogs/BusyIndicator.h"
#include "dialogs/TextPrompts.h"
#include "dialogs/UserDialogs.h"
#include "localization/Messages.h"
#include "safety/BackupContent.h"

namespace scrivora {

namespace {

BackupContent readContent(const QString& path, const QString& password, QWidget& busyHost) {
    // The busy indicator lasts exactly as long as the read.
    BusyIndicator busy(&busyHost);
    return BackupContent::read(path, password);
}

}  // namespace

ChosenBackup::ChosenBackup(QByteArray xml, const FileIdentity& identity)
    : xml(std::move(xml)), identity(identity) {}

ChosenBackup::~ChosenBackup() {
    ScopedWipe::release(xml);
}

std::optional<ChosenBackup> ChosenBackup::read(const QString& path, const QString& password) {
    BackupContent content = BackupContent::read(path, password);
    if (content.state != BackupContent::State::Opened) return std::nullopt;
    return ChosenBackup{std::move(content.xml), FileIdentity::ofReadableFile(path)};
}

std::optional<ChosenBackup> ChosenBackup::ask(const QString& path, const SecretText& documentPassword,
                                              UserDialogs& dialogs, QWidget& busyHost) {
    QString password = documentPassword.view().toString();
    BackupContent content = readContent(path, password, busyHost);
    // Wiped before any prompt, so the copy does not outlive the first read.
    SecretText::wipe(password);
    if (content.state == BackupContent::State::NeedsPassword) {
        std::optional<QString> typed =
            PromptForPassword(dialogs, Messages::text(QStringLiteral("string0051")),
                              Messages::text(QStringLiteral("sBackupPasswordAsk")));
        // A cancelled prompt or an empty password ends the request without any message.
        if (!typed || typed->isEmpty()) return std::nullopt;
        content = readContent(path, *typed, busyHost);
        SecretText::wipe(*typed);
    }
    // Reached with Unreadable, or with NeedsPassword when the typed password also failed.
    if (content.state != BackupContent::State::Opened) {
        dialogs.showMessage(MessageKind::Error, Messages::text(QStringLiteral("sBackupNotOpened")));
        return std::nullopt;
    }
    return ChosenBackup{std::move(content.xml), FileIdentity::ofReadableFile(path)};
}

}  // namespace scrivora
