/*
 * Entry point of scrivora-cli. main builds the Qt application, takes the first word as a command
 * name and handles help and --version itself. Any other name is looked up in commands(), and the
 * remaining words are passed to runCommand. runCommand parses them with the command's flags and
 * value options and turns a thrown CliError into a message on standard error and its exit code. An
 * unknown name prints the usage on standard error and returns UsageError.
 */
#include "cli/CliArguments.h"
#include "cli/CliError.h"
#include "cli/Commands.h"
#include "document/Compression.h"
#include "platform/RuntimeDirWarning.h"
#include "text/VisibleText.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace scrivora::cli;

namespace {

// In the form help2man reads: the "Usage:" and "or:" lines make the manual page's synopsis.
void printUsage(FILE* out) {
    // The first command's line starts with "Usage:" and every later one with "  or:". %-6s pads
    // the lead to six characters, so "  or:" (five) lines up with "Usage:".
    const char* lead = "Usage:";
    for (const Command& command : commands()) {
        std::fprintf(out, "%-6s scrivora-cli %s\n", lead, qPrintable(command.usage));
        lead = "  or:";
    }
    std::fprintf(out, "  or:  scrivora-cli help [COMMAND]\n  or:  scrivora-cli --version\n");
    std::fprintf(out,
                 "Reads, searches, exports, encrypts, compares and merges Scrivora documents (.scv).\n"
                 "scrivora-cli help COMMAND tells what a command does.\n");
    std::fprintf(out, "\nEnvironment:\n  %s  the largest size a document may inflate to (1G when unset)\n",
                 scrivora::InflateLimitVariable);
}

bool asksForHelp(const QString& word) {
    // "help" is taken here only as the first word; after a command name, only --help and -h count.
    return word == QLatin1String("--help") || word == QLatin1String("-h") || word == QLatin1String("help");
}

const Command* commandNamed(const QString& name) {
    for (const Command& command : commands())
        if (command.name == name) return &command;
    return nullptr;
}

int printHelp(const Command& command) {
    std::printf("usage: scrivora-cli %s\n\n%s", qPrintable(command.usage), qPrintable(command.help));
    return Success;
}

int unknownCommand(const QString& name) {
    std::fprintf(stderr, "scrivora-cli: unknown command \"%s\"\n\n", qPrintable(name));
    printUsage(stderr);
    return UsageError;
}

int runCommand(const Command& command, const QStringList& words) {
    // --help or -h anywhere among the command's words shows its help without parsing or running
    // it.
    if (words.contains(QStringLiteral("--help")) || words.contains(QStringLiteral("-h")))
        return printHelp(command);
    try {
        // CliArguments is built inside the try, so a usage error it throws is reported like any
        // other CliError.
        return command.run(CliArguments(words, command.flags, command.valueOptions));
    } catch (const CliError& error) {
        // A reason may quote a title or a name from the document.
        std::fprintf(stderr, "scrivora-cli %s: %s\n", qPrintable(command.name),
                     qPrintable(scrivora::VisibleText::ofText(error.message)));
        // The error's own code becomes the process exit status.
        return error.code;
    }
}

// "help" alone, or help on one command.
int helpCommand(const QStringList& words) {
    if (words.isEmpty()) {
        printUsage(stdout);
        return Success;
    }
    // Only the first word after "help" is looked at; any more words are ignored.
    const Command* command = commandNamed(words.first());
    return command ? printHelp(*command) : unknownCommand(words.first());
}

// Exporting and importing lay records out as rich text, which needs fonts: a GUI application, without
// a display.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    // argv is checked before Qt has parsed it, because the kind of application must be chosen
    // before one exists.
    if (argc > 1 && (std::strcmp(argv[1], "export") == 0 || std::strcmp(argv[1], "import") == 0)) {
        // A platform the user has set is kept; offscreen is used only when none is set.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    scrivora::silenceRuntimeDirWarning();
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    // mid(1) drops the program's own name.
    QStringList words = QCoreApplication::arguments().mid(1);
    if (words.isEmpty()) {
        printUsage(stderr);
        return UsageError;
    }
    const QString name = words.takeFirst();
    if (asksForHelp(name)) return helpCommand(words);
    if (name == QLatin1String("--version")) {
        std::printf("scrivora-cli %s\n", SCRIVORA_VERSION);
        return Success;
    }
    const Command* command = commandNamed(name);
    return command ? runCommand(*command, words) : unknownCommand(name);
}
