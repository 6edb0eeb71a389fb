#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/Commands.h"
#include "document/Compression.h"
#include "platform/RuntimeDirWarning.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace scrivora::cli;

namespace {

void printUsage(FILE* out) {
    std::fprintf(out, "usage: scrivora-cli COMMAND ARGUMENTS (scrivora-cli COMMAND --help for details)\n\n");
    for (const Command& command : commands())
        std::fprintf(out, "  scrivora-cli %s\n", qPrintable(command.usage));
    std::fprintf(out, "\n%s: the largest size a document may inflate to (1G when unset)\n",
                 scrivora::InflateLimitVariable);
}

int runCommand(const Command& command, const QStringList& words) {
    if (words.contains(QStringLiteral("--help"))) {
        std::printf("usage: scrivora-cli %s\n\n%s", qPrintable(command.usage), qPrintable(command.help));
        return Success;
    }
    return command.run(CliArguments(words, command.flags, command.valueOptions));
}

// Exporting lays records out as rich text, which needs fonts: a GUI application, without a display.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "export") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    scrivora::silenceRuntimeDirWarning();
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QStringList words = QCoreApplication::arguments().mid(1);
    if (words.isEmpty() || words.first() == QLatin1String("--help")) {
        printUsage(words.isEmpty() ? stderr : stdout);
        return words.isEmpty() ? UsageError : Success;
    }
    const QString name = words.takeFirst();
    for (const Command& command : commands()) {
        if (command.name != name) continue;
        try {
            return runCommand(command, words);
        } catch (const CliError& error) {
            std::fprintf(stderr, "scrivora-cli %s: %s\n", qPrintable(name), qPrintable(error.message));
            return error.code;
        }
    }
    std::fprintf(stderr, "scrivora-cli: unknown command \"%s\"\n\n", qPrintable(name));
    printUsage(stderr);
    return UsageError;
}
