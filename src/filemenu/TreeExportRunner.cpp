/*
 * Runs one export on a worker thread while the GUI thread shows its progress. start adds a
 * progress bar and a cancel button to the status bar and starts a 100 ms timer that polls
 * progress_. It then launches a QThread that runs run(). The thread's finished signal brings
 * control back to report on the GUI thread, which removes the widgets, tells the outcome and emits
 * finished. progress_ is shared by both threads; cancelled_ and error_ are written by the worker
 * and read only in report.
 */
#include "filemenu/TreeExportRunner.h"

#include "exchange/ExportError.h"
#include "localization/Messages.h"

#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace scrivora {

TreeExportRunner::TreeExportRunner(Job job, UserDialogs& dialogs, QStatusBar& statusBar, QObject* parent)
    : QObject(parent), job_(std::move(job)), dialogs_(dialogs), statusBar_(statusBar) {}

TreeExportRunner::~TreeExportRunner() {
    // A runner that was never started has no thread or widgets to tear down.
    if (!thread_) return;
    // Cancelling first lets run() leave through ExportProgress::Cancelled, so the wait returns
    // before job_ and progress_ are destroyed.
    progress_.cancel();
    thread_->wait();
    delete thread_;
    // The QPointers are null if the status bar has already deleted these widgets, and deleting
    // null does nothing.
    delete bar_;
    delete cancelButton_;
}

bool TreeExportRunner::isRunning() const {
    return thread_ && thread_->isRunning();
}

void TreeExportRunner::start() {
    bar_ = new QProgressBar(&statusBar_);
    bar_->setObjectName(QStringLiteral("ExportProgress"));
    bar_->setMaximumWidth(200);
    // The maximum is at least 1, because a range of 0 to 0 would turn the bar into a busy
    // indicator for an empty node list.
    bar_->setRange(0, std::max<int>(1, static_cast<int>(job_.nodes.size())));
    cancelButton_ = new QPushButton(Messages::text(QStringLiteral("ButtonCancel")), &statusBar_);
    cancelButton_->setObjectName(QStringLiteral("ExportCancel"));
    connect(cancelButton_, &QPushButton::clicked, this, &TreeExportRunner::cancel);
    statusBar_.addPermanentWidget(bar_);
    statusBar_.addPermanentWidget(cancelButton_);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &TreeExportRunner::showProgress);
    timer_->start(100);
    // The thread has no Qt parent; the destructor waits for it and deletes it.
    thread_ = QThread::create([this] { run(); });
    // The QThread object lives in this thread, so finished, emitted from the worker, reaches
    // report through the event loop on the GUI thread.
    connect(thread_, &QThread::finished, this, &TreeExportRunner::report);
    thread_->start();
}

// On the export's thread: only the job, the progress and the outcome fields are touched here.
void TreeExportRunner::run() {
    try {
        // write reports progress and checks for cancellation through progress_; the two exceptions
        // below are the only outcomes recorded.
        exchange::TreeExport::write(job_.format, job_.nodes, job_.title, job_.destination, job_.privacy, progress_);
    } catch (const exchange::ExportProgress::Cancelled&) {
        cancelled_ = true;
    } catch (const exchange::ExportError& error) {
        error_ = error.message;
    }
}

void TreeExportRunner::showProgress() {
    // Runs on the GUI thread through the timer and reads only the progress counter the worker
    // updates.
    bar_->setValue(progress_.done());
    // The first argument is the number of nodes done, the second the total; an empty job shows 0
    // and 0.
    statusBar_.showMessage(Messages::text(QStringLiteral("sExportProgress")).arg(progress_.done()).arg(job_.nodes.size()));
}

void TreeExportRunner::report() {
    // The timer stops first so showProgress cannot touch the bar after it is scheduled for
    // deletion.
    timer_->stop();
    statusBar_.removeWidget(bar_);
    statusBar_.removeWidget(cancelButton_);
    bar_->deleteLater();
    cancelButton_->deleteLater();
    statusBar_.clearMessage();
    // Cancellation takes precedence over an error. A cancelled export and a finished one appear
    // briefly in the status bar (5 and 10 seconds); a failure gets a modal error message.
    if (cancelled_)
        statusBar_.showMessage(Messages::text(QStringLiteral("sExportCancelled")), 5000);
    else if (!error_.isEmpty())
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("sExportFailed")).arg(error_));
    else
        statusBar_.showMessage(Messages::text(QStringLiteral("sExportDone")).arg(job_.destination), 10000);
    // The export command connects this signal to deleteLater.
    emit finished();
}

}  // namespace scrivora
