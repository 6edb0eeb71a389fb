#pragma once

#include <QString>

namespace scrivora {
class DocumentError;
}

namespace scrivora::cli {

// NothingFound: a search that found no node, so that scripts can test for it. Different: two documents
// differ (diff), or a merge recorded conflicts; the value that diff(1) and git's merge drivers use.
enum ExitCode {
    Success = 0,
    UsageError = 1,
    Different = 1,
    UnreadableDocument = 2,
    WriteFailure = 3,
    NothingFound = 4,
};

// Ends a command with a message for standard error and the exit code that scripts test.
struct CliError {
    ExitCode code;
    QString message;
};

// The reason of a failed read or write of `fileName`, for a message that names the file itself: the
// file's name is taken off the front of the reason, where the document store puts it.
QString reasonWithoutName(const DocumentError& error, const QString& fileName);

// "1 record", "2 records": `singular` with an "s" for any count but one.
QString counted(qsizetype count, const QString& singular);

}  // namespace scrivora::cli
