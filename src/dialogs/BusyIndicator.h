#pragma once

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

namespace scrivora {

// Shows the wait cursor while it lives. Work that reports its progress and has run longer than a third
// of a second also gets a progress bar over `window`, so that a large document never freezes the window
// without a sign.
class BusyIndicator {
public:
    explicit BusyIndicator(QWidget* window);
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

    static constexpr int DelayBeforeProgressMs = 300;

    // For work on the window's thread: shows the percent and lets the bar paint.
    void setProgress(int percent);
    // For work on another thread, while the window thread handles its events (BackgroundWork).
    void showProgress(int percent);
    // The bar, once shown, has a Cancel button.
    void allowCancel() { cancellable_ = true; }
    bool showsBar() const;
    bool cancelled() const;

private:
    QWidget* window_;
    QElapsedTimer running_;
    std::unique_ptr<QProgressDialog> progress_;
    bool cancellable_ = false;
};

}  // namespace scrivora
