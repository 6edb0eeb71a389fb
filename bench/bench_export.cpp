// `scrivora-cli export` of the large document: its wall time against its own processor time in the
// same run. The closer to 1, the less of the export is spent waiting for the disk. Then the whole tree
// in each exchange format (--as), each as a ratio to the per-record HTML export of the same document.
#include "support/document_builder_fixture.h"
#include "timing_support.h"

#include "document/Compression.h"
#include "document/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

using namespace scrivora;
using namespace scrivora::bench;
using namespace scrivora::testing;

namespace {

struct Times {
    double wall = 0;
    double processor = 0;
    double waitingForProcessor = 0;  // runnable but not running: the other programs on the machine
};

// The time the finished, not yet reaped child spent runnable while others had the processors.
double runQueueSeconds(pid_t child) {
    QFile schedstat(QStringLiteral("/proc/%1/schedstat").arg(child));
    if (!schedstat.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = schedstat.readAll().split(' ');
    return fields.size() >= 2 ? fields[1].toDouble() / 1e9 : 0;
}

Times timedExport(const QString& document, const QString& folder, const char* option = nullptr,
                  const char* value = nullptr) {
    const QByteArray documentPath = document.toLocal8Bit();
    const QByteArray folderPath = folder.toLocal8Bit();
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // The export's own report would land in the middle of the figures; a failure shows in its status.
        std::freopen("/dev/null", "w", stderr);
        execl(SCRIVORA_CLI_PATH, SCRIVORA_CLI_PATH, "export", documentPath.constData(), folderPath.constData(),
              option, value, static_cast<char*>(nullptr));
        _exit(127);
    }
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    Times times;
    times.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times.waitingForProcessor = runQueueSeconds(child);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    times.processor = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("export failed (status %d)\n", status);
    return times;
}

// Processor time is what the formats cost; the wall time of one run on a shared machine says little.
void compareFormats(const QString& document, const QTemporaryDir& dir) {
    const double html = timedExport(document, dir.filePath(QStringLiteral("html")), "--format", "html").processor;
    std::printf("%-34s %8.1f ms\n", "per-record HTML export (processor)", html * 1e3);
    const char* const formats[][2] = {{"site", ""}, {"markdown", ""}, {"pdf", ".pdf"},
                                      {"odt", ".fodt"}, {"opml", ".opml"}, {"text", ".txt"}};
    for (const auto& [format, suffix] : formats) {
        const QString out = dir.filePath(QStringLiteral("as-%1%2").arg(QLatin1String(format), QLatin1String(suffix)));
        const double seconds = timedExport(document, out, "--as", format).processor;
        std::printf("  --as %-28s %8.1f ms   ratio to per-record HTML %.2f\n", format, seconds * 1e3,
                    seconds / html);
    }
}

}  // namespace

int main() {
    const int records = 10000;
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("bench.scv"));
    writeFileAtomically(document, compressLevel9(generateDocumentXml(records)));
    std::printf("export of %d records as text, best of 3 by wall time\n", records);
    Times best;
    for (int run = 0; run < 3; ++run) {
        const Times times = timedExport(document, dir.filePath(QStringLiteral("out%1").arg(run)));
        if (run == 0 || times.wall < best.wall) best = times;
    }
    std::printf("%-34s %8.1f ms   %-28s %8.1f ms   ratio %.2f\n", "export wall time", best.wall * 1e3,
                "its processor time", best.processor * 1e3, best.wall / best.processor);
    // On a shared machine much of the wall time is spent queueing for a processor; without it, what
    // is left is the export's own waiting, for the disk.
    const double ownWall = best.wall - best.waitingForProcessor;
    std::printf("%-34s %8.1f ms   %-28s %8.1f ms   ratio %.2f\n", "  less time queued for a processor",
                ownWall * 1e3, "its processor time", best.processor * 1e3, ownWall / best.processor);
    compareFormats(document, dir);
    return 0;
}
