#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "config/ColourTheme.h"
#include "dialogs/QtUserDialogs.h"
#include "localization/QtTranslation.h"
#include "platform/RuntimeDirWarning.h"
#include "settings/StartArguments.h"
#include "settings/ThemeOptions.h"
#include "window/SessionState.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

// --help and --version are answered before the application exists, so that they need no display
// (the manual pages are made from them at build time).
std::optional<int> answerWithoutWindow(int argc, char* argv[]) {
    QStringList words;
    for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
    const scrivora::StartArguments arguments = scrivora::StartArguments::parse(words);
    switch (arguments.action) {
        case scrivora::StartArguments::Action::Help:
            std::fputs(qPrintable(scrivora::StartArguments::helpText()), stdout);
            return 0;
        case scrivora::StartArguments::Action::Version:
            std::printf("scrivora %s\n", SCRIVORA_VERSION);
            return 0;
        case scrivora::StartArguments::Action::Refuse:
            std::fprintf(stderr, "scrivora: %s\n\n%s", qPrintable(arguments.reason),
                         qPrintable(scrivora::StartArguments::helpText()));
            return 2;
        case scrivora::StartArguments::Action::Start:
            break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> answered = answerWithoutWindow(argc, argv)) return *answered;
    scrivora::silenceRuntimeDirWarning();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Scrivora"));
    // The help command opens this file unless a foreign language switches it.
    app.setProperty("helpFile", QStringLiteral("Scrivora.chm"));
    // The main window may be hidden in the tray when it is closed; the program ends with its closing.
    QApplication::setQuitOnLastWindowClosed(false);
    // Until the main window chooses the interface language, its texts are the built-in Russian ones: so
    // are those of the dialogs and buttons that Qt itself draws.
    scrivora::installQtTranslation();
    // The desktop's own look unless the user chose the program's light or dark one.
    scrivora::ColourTheme::apply(scrivora::ThemeOptions::read().theme);

    scrivora::QtUserDialogs dialogs;
    scrivora::ProgramWindows windows(dialogs, QApplication::arguments().mid(1),
                                     scrivora::SessionState::defaultFile());
    QObject::connect(&windows.mainForm(), &scrivora::TMainForm::windowClosed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.mainForm().show();
    // Asked over the shown window, not before it appears.
    QTimer::singleShot(0, &windows.mainForm(), &scrivora::TMainForm::offerRecoveryAtStart);
    return QApplication::exec();
}
