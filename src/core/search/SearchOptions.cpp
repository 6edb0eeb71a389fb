/*
 * Keeps the search window's three match options in an INI file through QSettings, under fixed keys
 * in a search group.
 */
#include "search/SearchOptions.h"

#include "safety/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace scrivora {

namespace {

const QString WholeWord = QStringLiteral("search/wholeWord");
const QString MatchCase = QStringLiteral("search/matchCase");
const QString RegularExpression = QStringLiteral("search/regularExpression");

}  // namespace

QString SearchOptions::defaultFile() {
    return UserFolders::config() + QStringLiteral("/search.ini");
}

MatchOptions SearchOptions::read(const QString& fileName) {
    // A missing file or key reads as false for that option.
    const QSettings file(fileName, QSettings::IniFormat);
    return {file.value(WholeWord).toBool(), file.value(MatchCase).toBool(),
            file.value(RegularExpression).toBool()};
}

bool SearchOptions::write(const MatchOptions& options, const QString& fileName) {
    // The folder is made first; when that fails nothing is written and false comes back.
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
    QSettings file(fileName, QSettings::IniFormat);
    file.setValue(WholeWord, options.wholeWord);
    file.setValue(MatchCase, options.matchCase);
    file.setValue(RegularExpression, options.regularExpression);
    // The status after sync tells whether the values reached the file.
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace scrivora
