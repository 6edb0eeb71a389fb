#include "settings/StartArguments.h"

namespace scrivora {

namespace {

StartArguments answer(StartArguments::Action action, const QString& reason = QString()) {
    StartArguments arguments;
    arguments.action = action;
    arguments.reason = reason;
    return arguments;
}

}  // namespace

StartArguments StartArguments::parse(const QStringList& words) {
    StartArguments arguments;
    for (const QString& word : words) {
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) return answer(Action::Help);
        if (word == QLatin1String("--version")) return answer(Action::Version);
        if (word == QLatin1String("--new"))
            arguments.newDocument = true;
        else if (arguments.file.isEmpty())
            arguments.file = word;
    }
    // Opening a file and starting a new document at once would leave one of the two wishes unmet.
    if (arguments.newDocument && !arguments.file.isEmpty())
        return answer(Action::Refuse, QStringLiteral("--new and a FILE exclude each other"));
    return arguments;
}

QString StartArguments::helpText() {
    return QStringLiteral(
        "Usage: scrivora [--new] [FILE]\n"
        "Keeps notes, code samples and reference texts in one document: a tree of sections and\n"
        "records with formatted text, optionally encrypted as a whole or record by record.\n"
        "\n"
        "Opens FILE, a Scrivora document (.scv). Without FILE, the document used last comes back\n"
        "where it was left, unless Tools > Settings turns that off.\n"
        "\n"
        "Options:\n"
        "  --new          start with a new document from the template, unsaved\n"
        "  -h, --help     print this help and exit\n"
        "      --version  print the version and exit\n");
}

}  // namespace scrivora
