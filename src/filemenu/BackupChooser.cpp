/*
 * Shows the backups at once, each row saying it is being read, and starts a low-priority
 * BackupSurvey thread. Each backupRead signal rewrites one row and counts down unread_. choose
 * reads the backup policy and lists the document's backups. When there are none it says why;
 * otherwise it runs the dialog and returns the path of the selected row.
 */
#include "filemenu/BackupChooser.h"

#include "crypto/SecretText.h"
#include "dialogs/MessageBoxLook.h"
#include "dialogs/UserDialogs.h"
#include "filemenu/BackupSurvey.h"
#include "localization/Messages.h"
#include "localization/ShownDates.h"
#include "safety/SafetyOptions.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivora {

namespace {

// One row: the save time in local time, the size formatted by the shown locale, and what the
// backup holds.
QString rowText(const BackupFile& backup, const QString& holds) {
    return Messages::text(QStringLiteral("sBackupRow"))
        .arg(ShownDates::dateTime(backup.saved.toLocalTime()),
             ShownDates::locale().formattedDataSize(backup.size), holds);
}

QString holdsText(const BackupContent& content) {
    switch (content.state) {
        case BackupContent::State::Opened:
            return Messages::text(content.encrypted ? QStringLiteral("sBackupEncryptedRecords")
                                                    : QStringLiteral("sBackupRecords"))
                .arg(content.records);
        case BackupContent::State::NeedsPassword:
            return Messages::text(QStringLiteral("sBackupOtherPassword"));
        case BackupContent::State::Unreadable:
            break;
    }
    // Unreadable content, and any state the switch does not return for, gets the unreadable text.
    return Messages::text(QStringLiteral("sBackupUnreadable"));
}

QStringList pathsOf(const QList<BackupFile>& backups) {
    QStringList paths;
    for (const BackupFile& backup : backups) paths << backup.path;
    return paths;
}

}  // namespace

BackupChooser::BackupChooser(const QList<BackupFile>& backups, const SecretText& password, QWidget* parent)
    : QDialog(parent),
      backups_(backups),
      list_(new QListWidget(this)),
      survey_(new BackupSurvey(pathsOf(backups), password, QCoreApplication::instance())),
      unread_(backups.size()) {
    setObjectName(QStringLiteral("BackupChooser"));
    setWindowTitle(Messages::text(QStringLiteral("sBackupChooserTitle")));
    for (const BackupFile& backup : backups_)
        list_->addItem(rowText(backup, Messages::text(QStringLiteral("sBackupBeingRead"))));
    // Selects the first row, so Ok without a click restores the first backup listed.
    list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    captionStandardButton(buttons->button(QDialogButtonBox::Ok), QMessageBox::Ok);
    captionStandardButton(buttons->button(QDialogButtonBox::Cancel), QMessageBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(560, 320);
    connect(survey_, &BackupSurvey::backupRead, this, &BackupChooser::showRead);
    // The thread deletes itself once run returns.
    connect(survey_, &QThread::finished, survey_, &QObject::deleteLater);
    // At quit the survey stops after the backup being read; its destructor then waits and wipes
    // the password.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, survey_, &BackupSurvey::stop);
    survey_->start(QThread::LowPriority);
}

// A backup still being read is let finish on its own rather than hold up the window.
BackupChooser::~BackupChooser() {
    // The survey may already be gone. It is only stopped here, not waited for, so closing the
    // dialog does not block on a backup being deciphered.
    if (survey_) survey_->stop();
}

void BackupChooser::showRead(int row, const BackupContent& content) {
    // `row` indexes both the list and backups_, since the survey's paths were taken from backups_
    // in the same order.
    list_->item(row)->setText(rowText(backups_.at(row), holdsText(content)));
    --unread_;
}

std::optional<QString> BackupChooser::chosen() const {
    const int row = list_->currentRow();
    // Gives nothing when no row is selected.
    if (row < 0 || row >= backups_.size()) return std::nullopt;
    return backups_.at(row).path;
}

std::optional<QString> BackupChooser::choose(UserDialogs& dialogs, const QString& documentPath,
                                             const SecretText& password, QWidget* parent) {
    const BackupPolicy policy = SafetyOptions::read().backups;
    const QList<BackupFile> backups = DocumentBackups(documentPath, policy).files();
    if (backups.isEmpty()) {
        const QString reason =
            policy.keepsAny() ? QStringLiteral("sNoBackups") : QStringLiteral("sBackupsOff");
        dialogs.showMessage(MessageKind::Information, Messages::text(reason));
        return std::nullopt;
    }
    BackupChooser chooser(backups, password, parent);
    // Only an accepted dialog gives a path; cancel or a closed window gives nothing.
    if (dialogs.execDialog(chooser) != QDialog::Accepted) return std::nullopt;
    return chooser.chosen();
}

}  // namespace scrivora
