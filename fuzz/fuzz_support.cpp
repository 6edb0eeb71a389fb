/*
 * Shared helpers for the fuzz targets: starting a GUI application on the offscreen platform, and
 * aborting on a finding.
 */
#include "fuzz_support.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace scrivora::fuzz {

void startGuiApplication() {
    static int argc = 1;
    static char name[] = "scrivora-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so only the first call builds it, and it lives until the process ends.
    static QGuiApplication application(argc, argv);
}

void fail(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

}  // namespace scrivora::fuzz
