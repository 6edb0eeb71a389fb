#pragma once

#include <QString>

namespace scrivora::cli {

// Passwords never come from the command line itself, where every user of the machine could read them.

// The first line of `fileName`, without its line end. Throws CliError(UsageError).
QString passwordFromFile(const QString& fileName);

// The first line of standard input.
QString passwordFromStandardInput();

// Asks on the terminal without echo; `confirm` asks twice and refuses a mismatch or an empty password.
// Throws CliError(UsageError) when standard input is not a terminal.
QString passwordFromTerminal(const QString& prompt, bool confirm);

}  // namespace scrivora::cli
