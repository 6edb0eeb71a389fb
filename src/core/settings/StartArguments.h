#pragma once

#include <QString>
#include <QStringList>

namespace scrivora {

// What the program's command line asks for: scrivora [--new] [FILE], or --help / --version, which are
// answered on standard output before any window (or display) is needed.
struct StartArguments {
    enum class Action { Start, Help, Version, Refuse };

    Action action = Action::Start;
    // The document to open; the program reads only the first one named.
    QString file;
    // Start with a new, unsaved document instead of reopening the last one.
    bool newDocument = false;
    // Why the command line was refused, for Action::Refuse.
    QString reason;

    static StartArguments parse(const QStringList& words);
    static QString helpText();
};

}  // namespace scrivora
