#include "dialogs/BusyIndicator.h"

#include "localization/Messages.h"

#include <QApplication>
#include <QProgressDialog>

namespace scrivora {

BusyIndicator::BusyIndicator(QWidget* window) : window_(window) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    running_.start();
}

BusyIndicator::~BusyIndicator() {
    QApplication::restoreOverrideCursor();
}

void BusyIndicator::setProgress(int percent) {
    showProgress(percent);
    // The work runs on the one user-interface thread; let the bar paint between its steps.
    if (progress_) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyIndicator::showProgress(int percent) {
    if (cancelled()) return;
    if (!progress_) {
        if (running_.elapsed() < DelayBeforeProgressMs) return;
        progress_ = std::make_unique<QProgressDialog>(window_);
        if (cancellable_)
            progress_->setCancelButtonText(Messages::text(QStringLiteral("ButtonCancel")));
        else
            progress_->setCancelButton(nullptr);
        // Cancel is only asked for here; the work ends as it can, and the bar with it.
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(0);
        progress_->setRange(0, 100);
        progress_->show();
    }
    progress_->setValue(percent);
}

// A cancelled bar is gone, and with it what blocked input to the window.
bool BusyIndicator::showsBar() const {
    return progress_ && progress_->isVisible();
}

bool BusyIndicator::cancelled() const {
    return progress_ && progress_->wasCanceled();
}

}  // namespace scrivora
