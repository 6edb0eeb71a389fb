/*
 * Reads passwords from a file, from standard input, from a hidden terminal prompt, or as a list
 * from the file an environment variable names. Only the first line of each single source is kept,
 * with its line end removed. The byte buffers a password passes through are handed to ScopedWipe
 * once the QString has been made.
 */
#include "cli/PasswordInput.h"

#include "cli/CliError.h"
#include "cli/EchoOff.h"
#include "crypto/ScopedWipe.h"

#include <QFile>

#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <string>

namespace scrivora::cli {

namespace {

// The buffers a password passes through are wiped once it is taken out of them.
void wipe(std::string& text) {
    ScopedWipe::now(text.data(), text.size());
    text.clear();
}

// Cuts at the first '\n' and drops one '\r' before it, so "secret\r\nrest" gives "secret". Data
// with no line end is taken whole.
QString firstLine(QByteArray&& data) {
    QByteArray line = data.left(data.indexOf('\n') < 0 ? data.size() : data.indexOf('\n'));
    if (line.endsWith('\r')) line.chop(1);
    const QString password = QString::fromUtf8(line);
    ScopedWipe::release(line);
    ScopedWipe::release(data);
    return password;
}

QString readLine() {
    std::string line;
    std::getline(std::cin, line);
    QString password = firstLine(QByteArray(line.data(), qsizetype(line.size())));
    wipe(line);
    return password;
}

// The prompt goes to stderr and is flushed before echo is turned off. The echoed newline stands in
// for the one the user typed unseen, and EchoOff restores echo when the function returns.
QString readHiddenLine(const QString& prompt) {
    std::fprintf(stderr, "%s", prompt.toUtf8().constData());
    std::fflush(stderr);
    const EchoOff hidden;
    QString password = readLine();
    std::fprintf(stderr, "\n");
    return password;
}

}  // namespace

QString passwordFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CliError{UsageError,
                       QStringLiteral("cannot read password file %1: %2").arg(fileName, file.errorString())};
    // readLine reads up to and including the first line end, and firstLine strips it.
    return firstLine(file.readLine());
}

QStringList passwordsFromEnvironment() {
    const QString fileName = qEnvironmentVariable(PasswordFileVariable);
    if (fileName.isEmpty()) return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CliError{UsageError,
                       QStringLiteral("cannot read %1 (named by %2): %3")
                           .arg(fileName, QString::fromLatin1(PasswordFileVariable), file.errorString())};
    QByteArray text = file.readAll();
    // Each line passes through firstLine, which strips a trailing '\r'. Empty lines, including the
    // one after a final newline, are skipped.
    QList<QByteArray> lines = text.split('\n');
    ScopedWipe::release(text);
    QStringList passwords;
    for (QByteArray& line : lines)
        if (const QString password = firstLine(std::move(line)); !password.isEmpty()) passwords << password;
    return passwords;
}

QString passwordFromStandardInput() {
    return readLine();
}

QString passwordFromTerminal(const QString& prompt, bool confirm) {
    // Checked before any prompt, so without a terminal nothing is printed.
    if (!isatty(STDIN_FILENO))
        throw CliError{UsageError, QStringLiteral("--ask-password needs a terminal on standard input")};
    const QString password = readHiddenLine(prompt);
    if (!confirm) return password;
    // Checked only when confirming; an unconfirmed empty answer goes back to the caller, and
    // documentPassword refuses it.
    if (password.isEmpty()) throw CliError{UsageError, QStringLiteral("empty password")};
    if (readHiddenLine(QStringLiteral("Repeat the password: ")) != password)
        throw CliError{UsageError, QStringLiteral("the two passwords differ")};
    return password;
}

}  // namespace scrivora::cli
