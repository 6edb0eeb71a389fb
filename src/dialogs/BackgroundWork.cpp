#include "dialogs/BackgroundWork.h"

#include "dialogs/BusyIndicator.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace scrivora {

void BackgroundWork::run(BusyIndicator& busy, const std::function<void(const Progress&)>& work,
                         bool cancellable) {
    if (cancellable) busy.allowCancel();
    std::atomic<int> percent{0};
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    QTimer tick;
    tick.start(kTickMs);
    std::thread worker([&] {
        try {
            work([&](int told) {
                if (cancel.load()) throw Cancelled();
                percent.store(told);
            });
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true);
        // Wakes the window thread at once rather than at its next tick.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    });
    while (!done.load()) {
        // Until the bar shows, the window takes no input; the bar then blocks it while it offers Cancel.
        QCoreApplication::processEvents(
            (busy.showsBar() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents) |
            QEventLoop::WaitForMoreEvents);
        busy.showProgress(percent.load());
        if (busy.cancelled()) cancel.store(true);
    }
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace scrivora
