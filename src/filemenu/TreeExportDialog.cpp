/*
 * Builds the export dialog: a scope list, a format list, a destination field with a browse button,
 * and OK and Cancel. scope() and format() cast the lists' current indexes straight to Scope and
 * exchange::TreeFormat, so the item order here must match those enums. Changing the format
 * rewrites the destination's extension, and browse seeds the save dialog from the current
 * destination.
 */
#include "filemenu/TreeExportDialog.h"

#include "localization/Messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace scrivora {

namespace {

// Looks up a localized text by its Latin-1 message id.
QString text(const char* id) {
    return Messages::text(QLatin1String(id));
}

}  // namespace

TreeExportDialog::TreeExportDialog(UserDialogs& dialogs, const QString& proposedPath, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TreeExportDialog"));
    setWindowTitle(text("sExportTitle"));
    scope_ = new QComboBox(this);
    scope_->setObjectName(QStringLiteral("ExportScope"));
    // The order matches Scope: WholeDocument, SelectedSubtree, ShownRecord.
    scope_->addItems({text("sExportWhole"), text("sExportSubtree"), text("sExportRecord")});
    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("ExportFormat"));
    // format() casts this index to exchange::TreeFormat, so these items must stay in the enum's
    // order.
    format_->addItems({text("sExportFormatSite"), text("sExportFormatMarkdown"), text("sExportFormatPdf"),
                       text("sExportFormatOdt"), text("sExportFormatOpml"), text("sExportFormatText")});
    destination_ = new QLineEdit(proposedPath, this);
    destination_->setObjectName(QStringLiteral("ExportDestination"));
    auto* browse = new QPushButton(text("sExportBrowse"), this);
    browse->setObjectName(QStringLiteral("ExportBrowse"));
    // The destination gets stretch factor 1 and takes the row's spare width; browse keeps its own
    // size.
    auto* where = new QHBoxLayout;
    where->addWidget(destination_, 1);
    where->addWidget(browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text("ButtonOK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("ButtonCancel"));
    auto* form = new QFormLayout(this);
    form->addRow(text("sExportWhat"), scope_);
    form->addRow(text("sExportFormat"), format_);
    form->addRow(text("sExportWhere"), where);
    form->addRow(buttons);
    connect(browse, &QPushButton::clicked, this, &TreeExportDialog::browse);
    // Each format change goes through followFormat, so the destination always carries the current
    // format's extension.
    connect(format_, &QComboBox::currentIndexChanged, this, &TreeExportDialog::followFormat);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(480);
}

TreeExportDialog::Scope TreeExportDialog::scope() const {
    return static_cast<Scope>(scope_->currentIndex());
}

exchange::TreeFormat TreeExportDialog::format() const {
    return static_cast<exchange::TreeFormat>(format_->currentIndex());
}

QString TreeExportDialog::destination() const {
    // Trimmed here, so both destinationUsable and the runner get the path without surrounding
    // spaces.
    return destination_->text().trimmed();
}

void TreeExportDialog::browse() {
    FileDialogRequest request;
    request.title = text("sExportTitle");
    // The save dialog opens in the destination's folder with its last part proposed as the name.
    request.initialFolder = QFileInfo(destination()).path();
    request.proposedName = QFileInfo(destination()).fileName();
    const QString extension = exchange::TreeExport::extension(format());
    // An empty extension marks a format that writes a folder. No filter, default suffix or replace
    // prompt is set then.
    if (!extension.isEmpty()) {
        // The filter takes the form "<format caption>|*.<extension>".
        request.filter = QStringLiteral("%1|*.%2").arg(format_->currentText(), extension);
        request.defaultSuffix = extension;
        request.askBeforeReplacing = true;
    }
    // Cancelling the save dialog leaves the destination unchanged.
    if (const std::optional<QString> chosen = dialogs_.chooseFileToSave(request)) destination_->setText(*chosen);
}

void TreeExportDialog::followFormat() {
    const QFileInfo place(destination());
    // A destination with no last part, such as an empty one or one ending in a slash, is left
    // alone.
    if (place.fileName().isEmpty()) return;
    const QString extension = exchange::TreeExport::extension(format());
    // completeBaseName drops only the last suffix. Example: /docs/a.b.pdf with a folder format
    // becomes /docs/a.b, and with extension "x" it becomes /docs/a.b.x.
    const QString base = place.path() + u'/' + place.completeBaseName();
    destination_->setText(extension.isEmpty() ? base : base + u'.' + extension);
}

}  // namespace scrivora
