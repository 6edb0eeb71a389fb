#pragma once

#include "document/FileFaults.h"

#include <QMetaType>
#include <QStringList>

#include <sys/resource.h>

#include <map>

namespace scrivora::testing {

// Counts the calls of atomic writes and makes one chosen call fail: the `occurrence`-th call (from 1)
// of kind `call` fails with `error`. With occurrence 0 nothing fails and the object only counts.
class FailingFileFaults : public FileFaults {
public:
    FailingFileFaults(FileCall call = FileCall::Write, int occurrence = 0, int error = 0)
        : call_(call), occurrence_(occurrence), error_(error) {}

    int injectedError(FileCall call) override;
    int count(FileCall call) const;
    bool failed() const { return failed_; }

private:
    FileCall call_;
    int occurrence_;
    int error_;
    bool failed_ = false;
    std::map<FileCall, int> counts_;
};

// The process's file-size limit while it lives, with SIGXFSZ ignored: writes past it fail with EFBIG,
// as on a full disk. Child processes started meanwhile inherit both.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*handler_)(int);
    rlimit previous_{};
};

// Every call an atomic write makes, by kind, in order: each row fails one of them.
QList<FileCall> allFileCalls();
const char* fileCallName(FileCall call);

// The entries of `folder`, hidden ones included: what a failed write must not leave behind.
QStringList folderEntries(const QString& folder);

}  // namespace scrivora::testing

Q_DECLARE_METATYPE(scrivora::FileCall)
