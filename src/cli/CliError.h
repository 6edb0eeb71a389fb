#pragma once

#include <QString>

namespace scrivora::cli {

// NothingFound: a search that found no node, so that scripts can test for it.
enum ExitCode { Success = 0, UsageError = 1, UnreadableDocument = 2, WriteFailure = 3, NothingFound = 4 };

// Ends a command with a message for standard error and the exit code that scripts test.
struct CliError {
    ExitCode code;
    QString message;
};

}  // namespace scrivora::cli
