#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace scrivora::testing {

// A CUPS scheduler of the test's own: its configuration, spool and socket live in a temporary folder,
// and CUPS_SERVER points the program's printing at it. It is stopped when the object goes. Call
// start() before anything in the process asks for printers: the CUPS library reads CUPS_SERVER once.
class PrivateCupsScheduler {
public:
    PrivateCupsScheduler();
    ~PrivateCupsScheduler();

    // Starts the scheduler, with one cups-pdf queue named pdfQueueName() when `withPdfQueue`. On
    // failure, `why` says what is missing (no cupsd, no cups-pdf, not allowed to run it).
    bool start(bool withPdfQueue, QString& why);

    static QString pdfQueueName() { return QStringLiteral("scrivora-pdf"); }
    // Where cups-pdf puts the files of the user who prints.
    static QString pdfFolder();

private:
    bool writeConfiguration();
    bool waitForSocket();
    bool addPdfQueue(QString& why);

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> scheduler_;
};

}  // namespace scrivora::testing
