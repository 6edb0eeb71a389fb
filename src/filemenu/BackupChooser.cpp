#include "filemenu/BackupChooser.h"

#include "crypto/SecretText.h"
#include "dialogs/MessageBoxLook.h"
#include "dialogs/UserDialogs.h"
#include "document/DocumentFile.h"
#include "localization/Messages.h"
#include "safety/SafetyOptions.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace scrivora {

namespace {

QString rowText(const BackupFile& backup) {
    const QString records = backup.records ? QString::number(*backup.records) : QStringLiteral("?");
    return Messages::text(QStringLiteral("sBackupRow"))
        .arg(dateText(backup.saved.toLocalTime()), QLocale().formattedDataSize(backup.size), records);
}

}  // namespace

BackupChooser::BackupChooser(const QList<BackupFile>& backups, QWidget* parent)
    : QDialog(parent), backups_(backups), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("BackupChooser"));
    setWindowTitle(Messages::text(QStringLiteral("sBackupChooserTitle")));
    for (const BackupFile& backup : backups_) list_->addItem(rowText(backup));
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
    resize(480, 320);
}

std::optional<QString> BackupChooser::chosen() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= backups_.size()) return std::nullopt;
    return backups_.at(row).path;
}

std::optional<QString> BackupChooser::choose(UserDialogs& dialogs, const QString& documentPath,
                                             const SecretText& password, QWidget* parent) {
    QString typed = password.view().toString();
    const QList<BackupFile> backups =
        DocumentBackups(documentPath, SafetyOptions::read().backups).list(typed);
    SecretText::wipe(typed);
    if (backups.isEmpty()) {
        dialogs.showMessage(MessageKind::Information, Messages::text(QStringLiteral("sNoBackups")));
        return std::nullopt;
    }
    BackupChooser chooser(backups, parent);
    if (dialogs.execDialog(chooser) != QDialog::Accepted) return std::nullopt;
    return chooser.chosen();
}

}  // namespace scrivora
