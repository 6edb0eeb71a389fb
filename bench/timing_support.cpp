/*
 * Timing and memory figures for the benchmarks: bestSeconds keeps the fastest run of a callable on
 * the steady clock, and both memory readers parse one field of the kernel's per-process status
 * file.
 */
#include "timing_support.h"

#include <QFile>

#include <algorithm>
#include <chrono>

namespace scrivora::bench {

double bestSeconds(int repeats, const std::function<void()>& work) {
    // With zero or fewer repeats the loop never runs and 1e30 is returned.
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

namespace {

// A size the kernel reports for this process, such as "VmHWM:" or "VmRSS:".
qint64 statusBytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // The kB figure is scaled to bytes, e.g. "VmHWM:   2048 kB" gives 2048 × 1024 = 2097152; a
    // missing field or unreadable file gives 0.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

}  // namespace

qint64 peakResidentBytes() {
    return statusBytes("VmHWM:");
}

qint64 residentBytes() {
    return statusBytes("VmRSS:");
}

}  // namespace scrivora::bench
