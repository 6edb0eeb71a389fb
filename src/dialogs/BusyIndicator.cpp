#include "dialogs/BusyIndicator.h"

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
    if (!progress_) {
        if (running_.elapsed() < DelayBeforeProgressMs) return;
        progress_ = std::make_unique<QProgressDialog>(window_);
        progress_->setCancelButton(nullptr);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(0);
        progress_->setRange(0, 100);
        progress_->show();
    }
    progress_->setValue(percent);
    // The work runs on the one user-interface thread; let the bar paint between its steps.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace scrivora
