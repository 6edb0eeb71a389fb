/*
 * Helpers that start the main window under a chosen language: settings and locale file are written
 * into the harness folder before the form is made, and LanguageInForce swaps the message texts for
 * a scope.
 */
#include "localization/language_fixture.h"

#include "app/document_files_fixture.h"
#include "localization/Messages.h"
#include "settings/SettingsFile.h"

namespace scrivora::testing {

TMainForm& startWithLanguage(MainFormHarness& harness, const QString& lang, const QByteArray& entries) {
    TConfig config;
    config.CurrentLanguage = lang;
    config.DefaultOSLanguage = false;
    writeFileBytes(harness.path(QStringLiteral("settings.xml")), settingsFileBytes(config));
    // Null entries write no locale file, so a file the test placed there beforehand is kept.
    if (!entries.isNull())
        writeFileBytes(harness.path(QStringLiteral("locale/%1.lng").arg(lang)),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language>" + entries + "</language>");
    return harness.makeForm();
}

QByteArray entry(const QString& key, const QString& selector, const QString& text) {
    return QStringLiteral("<item key=\"%1\" property=\"%2\">%3</item>\n")
        .arg(key, selector, text.toHtmlEscaped())
        .toUtf8();
}

LanguageInForce::LanguageInForce(const QByteArray& fileBytes) : file_(LanguageFile::parse(fileBytes)) {
    if (!fileBytes.isNull()) Messages::setLanguage(&file_);
}

LanguageInForce::~LanguageInForce() {
    Messages::setLanguage(nullptr);
}

}  // namespace scrivora::testing
