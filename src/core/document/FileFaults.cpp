/*
 * Holds one process-wide FileFaults pointer that ScopedFileFaults sets and clears and
 * injectedFileError asks for each call; with none set, every call gets 0.
 */
#include "document/FileFaults.h"

#include <atomic>

namespace scrivora {

namespace {

std::atomic<FileFaults*> installed{nullptr};

}  // namespace

ScopedFileFaults::ScopedFileFaults(FileFaults& faults) {
    installed.store(&faults);
}

ScopedFileFaults::~ScopedFileFaults() {
    installed.store(nullptr);
}

int injectedFileError(FileCall call) {
    FileFaults* faults = installed.load();
    return faults ? faults->injectedError(call) : 0;
}

}  // namespace scrivora
