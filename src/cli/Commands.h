/*
 * Lists the tool's commands: each has a name, usage and help text, the flags and value options it
 * accepts, and the function that runs it.
 */
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace scrivora::cli {

class CliArguments;

struct Command {
    QString name;
    QString usage;
    QString help;
    QSet<QString> flags;
    QSet<QString> valueOptions;
    std::function<int(const CliArguments&)> run;
};

const std::vector<Command>& commands();

}  // namespace scrivora::cli
