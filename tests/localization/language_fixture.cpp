#include "localization/language_fixture.h"

#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>

namespace scrivora::testing {

namespace {

void writeFile(const QString& fileName, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace

TMainForm& startWithLanguage(MainFormHarness& harness, const QString& lang, const QByteArray& entries) {
    TConfig config;
    config.CurrentLanguage = lang;
    config.DefaultOSLanguage = false;
    writeFile(harness.path(QStringLiteral("settings.xml")), settingsFileBytes(config));
    if (!entries.isNull())
        writeFile(harness.path(QStringLiteral("locale/%1.lng").arg(lang)),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language>" + entries + "</language>");
    return harness.makeForm();
}

QByteArray entry(const QString& key, const QString& selector, const QString& text) {
    return QStringLiteral("<item key=\"%1\" property=\"%2\">%3</item>\n")
        .arg(key, selector, text.toHtmlEscaped())
        .toUtf8();
}

}  // namespace scrivora::testing
