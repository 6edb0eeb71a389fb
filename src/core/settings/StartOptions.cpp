/*
 * Reads and writes the reopen-last-document choice in an INI file through QSettings. Reading gives
 * the default unless the stored value clearly says off.
 */
#include "settings/StartOptions.h"

#include "safety/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace scrivora {

namespace {

const QString ReopenLastDocument = QStringLiteral("start/reopenLastDocument");

}  // namespace

QString StartOptions::defaultFile() {
    return UserFolders::config() + QStringLiteral("/start.ini");
}

StartOptions StartOptions::read(const QString& fileName) {
    const QSettings file(fileName, QSettings::IniFormat);
    StartOptions options;
    const QString value = file.value(ReopenLastDocument).toString().trimmed().toLower();
    // Case and surrounding spaces are ignored, and "0" also means off, so "FALSE" turns the option
    // off while "no" keeps it on.
    if (value == QLatin1String("false") || value == QLatin1String("0")) options.reopenLastDocument = false;
    return options;
}

bool StartOptions::write(const QString& fileName) const {
    // The folder must exist before QSettings can write the file there.
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
    QSettings file(fileName, QSettings::IniFormat);
    file.setValue(ReopenLastDocument, reopenLastDocument);
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace scrivora
