#include "cli/PasswordInput.h"

#include "cli/CliError.h"

#include <QFile>

#include <termios.h>
#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <string>

namespace scrivora::cli {

namespace {

QString firstLine(const QByteArray& data) {
    QByteArray line = data.left(data.indexOf('\n') < 0 ? data.size() : data.indexOf('\n'));
    if (line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}

QString readHiddenLine(const QString& prompt) {
    std::fprintf(stderr, "%s", prompt.toUtf8().constData());
    std::fflush(stderr);
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios hidden = saved;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    std::string line;
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fprintf(stderr, "\n");
    return QString::fromStdString(line);
}

}  // namespace

QString passwordFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CliError{UsageError,
                       QStringLiteral("cannot read password file %1: %2").arg(fileName, file.errorString())};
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
    QStringList passwords;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (const QString password = firstLine(line); !password.isEmpty()) passwords << password;
    return passwords;
}

QString passwordFromStandardInput() {
    std::string line;
    std::getline(std::cin, line);
    return firstLine(QByteArray::fromStdString(line));
}

QString passwordFromTerminal(const QString& prompt, bool confirm) {
    if (!isatty(STDIN_FILENO))
        throw CliError{UsageError, QStringLiteral("--ask-password needs a terminal on standard input")};
    const QString password = readHiddenLine(prompt);
    if (!confirm) return password;
    if (password.isEmpty()) throw CliError{UsageError, QStringLiteral("empty password")};
    if (readHiddenLine(QStringLiteral("Repeat the password: ")) != password)
        throw CliError{UsageError, QStringLiteral("the two passwords differ")};
    return password;
}

}  // namespace scrivora::cli
