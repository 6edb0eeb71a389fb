/*
 * Runs File > Import. The user picks a file or a folder, and a worker thread reads it into an
 * ImportedTree while a status-bar panel counts records and offers Cancel. When the thread ends,
 * finish runs on the window thread and inserts the tree at the container remembered at start. The
 * worker shares only the atomic flag and counter with the window thread, and writes tree_ and
 * refusal_ for finish to read once it has ended. A refusal shows an error box, a cancel a
 * status-bar note, and parts left out a warning after a successful insertion.
 */
#include "filemenu/DocumentImport.h"

#include "exchange/ImportFailure.h"
#include "exchange/ImportInsertion.h"
#include "exchange/ImportSource.h"
#include "exchange/ImportedTree.h"
#include "localization/Messages.h"
#include "model/DocumentModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace scrivora {

namespace {

// A long list of left-out parts would make a box taller than the screen.
constexpr int kMostListed = 15;

// Maps a refusal to its message key; Cancelled, Skipped and any value not listed fall back to the
// cancelled text.
QString refusalKey(ImportProblem::Kind kind) {
    switch (kind) {
    case ImportProblem::Kind::Unreadable:
        return QStringLiteral("sImportUnreadable");
    case ImportProblem::Kind::Damaged:
        return QStringLiteral("sImportDamaged");
    case ImportProblem::Kind::Encrypted:
        return QStringLiteral("sImportEncrypted");
    case ImportProblem::Kind::UnknownFormat:
        return QStringLiteral("sImportUnknownFormat");
    case ImportProblem::Kind::Cancelled:
    case ImportProblem::Kind::Skipped:
        break;
    }
    return QStringLiteral("sImportCancelled");
}

}  // namespace

DocumentImport::DocumentImport(DocumentModel& model, UserDialogs& dialogs, QStatusBar& bar,
                               std::function<pugi::xml_node()> target,
                               std::function<FileDialogRequest()> openDialog, QObject* parent)
    : QObject(parent),
      model_(model),
      dialogs_(dialogs),
      bar_(bar),
      target_(std::move(target)),
      openDialog_(std::move(openDialog)) {}

// Setting the flag makes the worker's progress callback return false, and waiting keeps the worker
// from writing tree_ or refusal_ after this object is gone.
DocumentImport::~DocumentImport() {
    if (!worker_) return;
    cancelled_ = true;
    worker_->wait();
}

void DocumentImport::mnu_ImportClick() {
    // Ignored while an import runs or when no document is active.
    if (isRunning() || !model_.xml().isActive()) return;
    if (const std::optional<QString> source = chooseSource()) start(*source);
}

std::optional<QString> DocumentImport::chooseSource() {
    const std::optional<int> choice =
        dialogs_.askChoice(MessageKind::Confirmation, Messages::text(QStringLiteral("sImportWhat")),
                           {Messages::text(QStringLiteral("sImportAFile")),
                            Messages::text(QStringLiteral("sImportAFolder"))});
    if (!choice) return std::nullopt;
    FileDialogRequest request = openDialog_();
    request.filter = ImportSource::fileFilter();
    request.defaultSuffix.clear();
    // Index 1 is the second choice offered, the folder; any other answer picks a file.
    if (*choice == 1) {
        request.title = Messages::text(QStringLiteral("sImportFolderTitle"));
        return dialogs_.chooseFolder(request);
    }
    request.title = Messages::text(QStringLiteral("sImportFileTitle"));
    return dialogs_.chooseFileToOpen(request);
}

bool DocumentImport::start(const QString& source) {
    if (isRunning()) return false;
    // The target is kept as a path rather than a node, and finish looks it up again in the
    // document as it stands then.
    into_ = pathOf(target_());
    cancelled_ = false;
    recordsRead_ = 0;
    tree_.reset();
    refusal_.reset();
    worker_ = QThread::create([this, source] {
        try {
            // The callback runs on the worker for each record read: it counts the record for the
            // panel and returns false once Cancel was pressed.
            tree_ = ImportSource::read(source, [this] {
                ++recordsRead_;
                return !cancelled_.load();
            });
        } catch (const ImportFailure& failure) {
            refusal_ = failure.problem;
        }
    });
    // Owned here, so that a window closed during an import waits for it (see the destructor) and then
    // takes it down.
    worker_->setParent(this);
    // The thread emits finished from itself, so the signal arrives queued on this object's thread,
    // and finish touches widgets and the model only there.
    connect(worker_, &QThread::finished, this, &DocumentImport::finish);
    showProgress();
    worker_->start();
    return true;
}

void DocumentImport::showProgress() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("ImportProgress"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    progressText_ = new QLabel(Messages::text(QStringLiteral("sImportProgress")).arg(0), panel);
    auto* stop = new QPushButton(Messages::text(QStringLiteral("sImportCancel")), panel);
    stop->setObjectName(QStringLiteral("ImportCancel"));
    layout->addWidget(progressText_);
    layout->addWidget(stop);
    connect(stop, &QPushButton::clicked, this, &DocumentImport::cancel);
    auto* timer = new QTimer(panel);
    // Refreshes the count every 200 ms from the atomic counter; the timer belongs to the panel, so
    // deleting the panel in finish stops it.
    connect(timer, &QTimer::timeout, panel, [this] {
        progressText_->setText(Messages::text(QStringLiteral("sImportProgress")).arg(recordsRead_.load()));
    });
    timer->start(200);
    bar_.addPermanentWidget(panel);
    progress_ = panel;
}

void DocumentImport::finish() {
    // finish runs from the thread's own signal, so the thread object is deleted later; clearing
    // the pointer lets a new import start.
    worker_->deleteLater();
    worker_ = nullptr;
    delete progress_;
    // A missing tree without a refusal is reported as a cancel.
    if (refusal_ || !tree_) {
        report(refusal_.value_or(ImportProblem{ImportProblem::Kind::Cancelled, {}, {}}));
        emit finished(false);
        return;
    }
    // The document was closed during the import: nothing is inserted and nothing is reported.
    if (!model_.xml().isActive()) {
        emit finished(false);
        return;
    }
    const pugi::xml_node container = insertImportedTree(model_, nodeAt(model_.xml().dom(), into_), *tree_);
    emit imported(container);
    reportSkipped(tree_->recordCount(), tree_->skipped());
    tree_.reset();
    emit finished(true);
}

void DocumentImport::report(const ImportProblem& refusal) {
    if (refusal.kind == ImportProblem::Kind::Cancelled) {
        bar_.showMessage(Messages::text(QStringLiteral("sImportCancelled")), 5000);
        return;
    }
    const QString text = Messages::text(refusalKey(refusal.kind));
    // A message with a %2 place gets the problem's detail as well as its file name.
    dialogs_.showMessage(MessageKind::Error, text.contains(QLatin1String("%2"))
                                                 ? text.arg(refusal.file, refusal.detail)
                                                 : text.arg(refusal.file));
}

void DocumentImport::reportSkipped(int records, const QList<ImportProblem>& skipped) {
    const QString done = Messages::text(QStringLiteral("sImportDone")).arg(records);
    if (skipped.isEmpty()) {
        bar_.showMessage(done, 5000);
        return;
    }
    QStringList lines{done, Messages::text(QStringLiteral("sImportLeftOut"))};
    // With 20 parts left out, 15 are listed and a last line of three dots stands for the other
    // five.
    for (qsizetype i = 0; i < std::min<qsizetype>(skipped.size(), kMostListed); ++i)
        lines << QStringLiteral("%1: %2").arg(skipped.at(i).file, skipped.at(i).detail);
    if (skipped.size() > kMostListed) lines << QStringLiteral("...");
    dialogs_.showMessage(MessageKind::Warning, lines.join(u'\r'));
}

}  // namespace scrivora
