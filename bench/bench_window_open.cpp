// Opening a large document in the main window, from the command to the first paint of its tree, against
// `scrivora-cli check` of the same file timed in the same run: the check reads, inflates and parses the
// document, which the window must do as well, so the ratio is what showing the document adds.
// SCRIVORA_BENCH_RECORDS sets the document's size (100,000 records unless told).
#include "support/yes_dialogs_fixture.h"
#include "support/document_builder_fixture.h"

#include "app/TMainForm.h"
#include "document/Compression.h"
#include "document/SafeFile.h"
#include "records/RecordTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

constexpr int Runs = 2;

// Notes the first paint of the widget it watches.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

double checkSeconds(const QString& path) {
    const QByteArray file = path.toLocal8Bit();
    char* argv[] = {const_cast<char*>(SCRIVORA_CLI_PATH), const_cast<char*>("check"),
                    const_cast<char*>(file.constData()), nullptr};
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        execv(SCRIVORA_CLI_PATH, argv);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("scrivora-cli check failed\n");
    return timer.nsecsElapsed() / 1e9;
}

// A window of its own for each run, shown before the clock starts, as the program shows it at start.
double openSeconds(const QString& path) {
    YesDialogs dialogs;
    auto form = std::make_unique<TMainForm>(dialogs, QStringList{});
    form->show();
    QApplication::processEvents();
    PaintWatch watch;
    form->widgets().TreeView1->viewport()->installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    form->OpenDocumentFile(path);
    while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double seconds = timer.nsecsElapsed() / 1e9;
    form->widgets().TreeView1->viewport()->removeEventFilter(&watch);
    return seconds;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int records = qEnvironmentVariableIsSet("SCRIVORA_BENCH_RECORDS")
                            ? qEnvironmentVariableIntValue("SCRIVORA_BENCH_RECORDS")
                            : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.scv"));
    double xmlBytes = 0;
    {
        const QByteArray xml = generateDocumentXml(records);
        xmlBytes = static_cast<double>(xml.size());
        writeFileAtomically(path, compressLevel9(xml));
    }
    double check = 0;
    double open = 0;
    for (int run = 0; run < Runs; ++run) {
        const double checked = checkSeconds(path);
        const double opened = openSeconds(path);
        check = run == 0 ? checked : std::min(check, checked);
        open = run == 0 ? opened : std::min(open, opened);
    }
    std::printf("Document of %d records, %.0f MB of XML, best of %d runs\n", records, xmlBytes / 1e6, Runs);
    std::printf("%-38s %8.3f s   %-20s %8.3f s   ratio %.2f\n", "window open to the painted tree", open,
                "check", check, open / check);
    return 0;
}
