#pragma once

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

namespace scrivora {

// Shows the wait cursor while it lives. Work that reports its progress and has run longer than half a
// second also gets a progress bar over `window`, so that a large document never freezes the window
// without a sign.
class BusyIndicator {
public:
    explicit BusyIndicator(QWidget* window);
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

    static constexpr int DelayBeforeProgressMs = 500;

    void setProgress(int percent);

private:
    QWidget* window_;
    QElapsedTimer running_;
    std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace scrivora
