#pragma once

#include "dialogs/UserDialogs.h"
#include "exchange/ExportProgress.h"
#include "exchange/TreeExport.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QProgressBar;
class QPushButton;
class QStatusBar;
class QThread;
class QTimer;

namespace scrivora {

// One export on a thread of its own, so that the window goes on answering: the writers work on a
// snapshot taken before, the status bar shows how far they are with a button that cancels, and the
// outcome is told once it is over. A cancelled or failed export leaves nothing behind.
class TreeExportRunner : public QObject {
    Q_OBJECT

public:
    struct Job {
        exchange::TreeFormat format;
        std::vector<exchange::ExportNode> nodes;
        QString title;
        QString destination;
        exchange::ExportStaging::Privacy privacy;
    };

    TreeExportRunner(Job job, UserDialogs& dialogs, QStatusBar& statusBar, QObject* parent);
    // Cancels an export still running and waits for it to stop.
    ~TreeExportRunner() override;

    void start();
    void cancel() { progress_.cancel(); }
    bool isRunning() const;

signals:
    void finished();

private:
    void run();
    void showProgress();
    void report();

    Job job_;
    UserDialogs& dialogs_;
    QStatusBar& statusBar_;
    exchange::ExportProgress progress_;
    QThread* thread_ = nullptr;
    QTimer* timer_ = nullptr;
    // Owned by the status bar, which may go first when the window closes.
    QPointer<QProgressBar> bar_;
    QPointer<QPushButton> cancelButton_;
    QString error_;  // set by the thread; read once it has finished
    bool cancelled_ = false;
};

}  // namespace scrivora
