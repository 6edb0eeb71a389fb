#pragma once

namespace scrivora {

// The system calls of an atomic file write (see writeFileAtomically), in the order a write makes them.
enum class FileCall {
    CreateTemporary,  // the temporary file beside the target
    Write,            // one per 64 KB piece of the content
    SetMode,          // the written file's final permissions
    Flush,            // the temporary file's data to disk
    Close,
    Rename,           // the temporary file into the target's place
    SyncFolder,       // the folder entry of the renamed file to disk
};

// Stands between atomic writes and the system so that tests can make any one call fail as the system
// would (a full disk, an I/O error, a vanished folder) and check what the user is left with.
class FileFaults {
public:
    virtual ~FileFaults() = default;
    // 0 lets the call reach the system; anything else is the errno it fails with instead.
    virtual int injectedError(FileCall call) = 0;
};

// Installs `faults` for the lifetime of this object; at most one at a time, from one thread.
class ScopedFileFaults {
public:
    explicit ScopedFileFaults(FileFaults& faults);
    ~ScopedFileFaults();
    ScopedFileFaults(const ScopedFileFaults&) = delete;
    ScopedFileFaults& operator=(const ScopedFileFaults&) = delete;
};

// The error the installed FileFaults gives `call`, 0 when none is installed.
int injectedFileError(FileCall call);

}  // namespace scrivora
