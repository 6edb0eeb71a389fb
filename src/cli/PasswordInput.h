#pragma once

#include <QString>
#include <QStringList>

namespace scrivora::cli {

// Passwords never come from the command line itself, where every user of the machine could read them.

// The first line of `fileName`, without its line end. Throws CliError(UsageError).
QString passwordFromFile(const QString& fileName);

// Where git's diff and merge commands find passwords, since git starts them without a terminal: the
// file it names holds one password a line, tried in turn for documents and encrypted records.
inline constexpr const char* PasswordFileVariable = "SCRIVORA_PASSWORD_FILE";

// The non-empty lines of the file that PasswordFileVariable names; none when it is unset.
// Throws CliError(UsageError) when the file cannot be read.
QStringList passwordsFromEnvironment();

// The first line of standard input.
QString passwordFromStandardInput();

// Asks on the terminal without echo; `confirm` asks twice and refuses a mismatch or an empty password.
// Throws CliError(UsageError) when standard input is not a terminal.
QString passwordFromTerminal(const QString& prompt, bool confirm);

}  // namespace scrivora::cli
