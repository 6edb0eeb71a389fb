#include "cli/EchoOff.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace scrivora::cli {

namespace {

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the signal handler puts back; set before the handlers are installed.
termios savedTerminal{};
std::array<struct sigaction, kEndingSignals.size()> savedActions{};

// Only async-signal-safe calls: the echo back, the line the user never ended, then the signal's own
// default action, so that the program ends as the signal says.
void restoreAndEnd(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, "\n", 1);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

EchoOff::EchoOff() {
    if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    active_ = true;
    struct sigaction action {};
    action.sa_handler = restoreAndEnd;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        ::sigaction(kEndingSignals[i], &action, &savedActions[i]);
    termios hidden = savedTerminal;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
}

EchoOff::~EchoOff() {
    if (!active_) return;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        ::sigaction(kEndingSignals[i], &savedActions[i], nullptr);
}

}  // namespace scrivora::cli
