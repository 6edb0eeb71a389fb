#include "app/ProgramWindows.h"
#include "app/TMainForm.h"
#include "dialogs/QtUserDialogs.h"
#include "localization/QtTranslation.h"
#include "platform/RuntimeDirWarning.h"
#include "window/SessionState.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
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
