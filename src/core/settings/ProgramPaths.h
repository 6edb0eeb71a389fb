#pragma once

#include <QString>
#include <QStringList>

namespace scrivora {

// Where the program finds its settings, language files and manuals. A copy that runs from a folder of
// its own (a portable copy, the build tree) keeps everything beside the executable; an installed program
// reads its data from the installed data folder and keeps its settings in the user's configuration
// folder, never in a system folder.
struct ProgramPaths {
    QString executableFolder;
    QString userConfigFolder;
    QString installedDataFolder;

    // The folders of the running program: the executable's, $XDG_CONFIG_HOME/scrivora and
    // <prefix>/share/scrivora beside <prefix>/bin.
    static ProgramPaths forRunningProgram();
    // The paths every part of the program uses; tests point them into a temporary folder.
    static const ProgramPaths& current();
    static void setCurrent(const ProgramPaths& paths);

    // settings.xml beside the executable when one is there or the folder is writable, otherwise in the
    // user's configuration folder.
    QString settingsFile() const;
    // The locale folders, the one beside the executable first.
    QStringList localeFolders() const;
    // The file of language `lang` in the first locale folder that has it; empty when none has, or when
    // `lang` is no plain name but a path.
    QString languageFile(const QString& lang) const;
    // The file `name` of the manual folder beside the executable or in the data folder; empty when
    // neither has it.
    QString manualFile(const QString& name) const;
};

}  // namespace scrivora
