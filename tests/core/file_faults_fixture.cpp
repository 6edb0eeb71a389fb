/*
 * Test fixtures for atomic writes: a FileFaults that tallies calls by kind and fails one chosen
 * occurrence with a chosen error, a scoped lower file-size limit, and helpers that list the call
 * kinds, name them for data rows and list a folder sorted by name.
 */
#include "file_faults_fixture.h"

#include <QDir>

#include <csignal>

namespace scrivora::testing {

int FailingFileFaults::injectedError(FileCall call) {
    // Counting comes first, so every call is tallied, even the failing one; counts start at 1, so
    // occurrence 0 never matches. With Rename and occurrence 2, only the second rename gets
    // error_.
    const int seen = ++counts_[call];
    if (call != call_ || seen != occurrence_) return 0;
    failed_ = true;
    return error_;
}

int FailingFileFaults::count(FileCall call) const {
    const auto found = counts_.find(call);
    return found == counts_.end() ? 0 : found->second;
}

// SIGXFSZ is ignored first and the handler it replaces is kept; only the soft limit changes, the
// hard one stays.
FileSizeLimit::FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
    // Restores in reverse order: the limit, then the handler.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, handler_);
}

QList<FileCall> allFileCalls() {
    return {FileCall::CreateTemporary, FileCall::Write,  FileCall::SetMode,   FileCall::Flush,
            FileCall::Close,           FileCall::Rename, FileCall::SyncFolder};
}

const char* fileCallName(FileCall call) {
    switch (call) {
        case FileCall::CreateTemporary:
            return "create temporary";
        case FileCall::Write:
            return "write";
        case FileCall::SetMode:
            return "set mode";
        case FileCall::Flush:
            return "flush";
        case FileCall::Close:
            return "close";
        case FileCall::Rename:
            return "rename";
        case FileCall::SyncFolder:
            return "sync folder";
    }
    return "?";
}

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

}  // namespace scrivora::testing
