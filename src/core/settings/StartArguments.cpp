#include "settings/StartArguments.h"

namespace scrivora {

namespace {

StartArguments answer(StartArguments::Action action, const QString& reason = QString()) {
    StartArguments arguments;
    arguments.action = action;
    arguments.reason = reason;
    return arguments;
}

// The options that QGuiApplication, its platform plug-ins and QApplication take for themselves, those
// followed by a value first. The command line is read before the application exists (so that --help
// needs no display), and none of them, nor their values, may be taken for a FILE.
const QStringList QtOptionsWithValue =
    QStringLiteral(
        "platform platformpluginpath platformtheme plugin qwindowgeometry geometry qwindowtitle "
        "title qwindowicon icon session display name style stylesheet qmljsdebugger")
        .split(u' ');
const QStringList QtFlags = QStringLiteral("reverse nograb dograb testability widgetcount sync").split(u' ');

// How many words Qt's option `word` takes, its value included; 0 when it is not one of Qt's. Qt takes
// "-style fusion", "--style fusion" and "-style=fusion" alike.
int qtOptionWords(const QString& word) {
    if (!word.startsWith(u'-')) return 0;
    const QString option = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = option.indexOf(u'=');
    const QString name = equals < 0 ? option : option.left(equals);
    if (QtOptionsWithValue.contains(name)) return equals < 0 ? 2 : 1;
    return equals < 0 && QtFlags.contains(name) ? 1 : 0;
}

}  // namespace

StartArguments StartArguments::parse(const QStringList& words) {
    StartArguments arguments;
    for (qsizetype at = 0; at < words.size(); ++at) {
        const QString& word = words.at(at);
        if (const int taken = qtOptionWords(word)) {
            at += taken - 1;
            continue;
        }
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
