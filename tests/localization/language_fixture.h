#pragma once

#include "app/main_form_fixture.h"
#include "language/LanguageFile.h"

#include <QByteArray>
#include <QString>

namespace scrivora::testing {

// A main window started with the language `lang` from the settings, whose file holds `entries` (the XML
// between the root tags; no file when `entries` is null).
TMainForm& startWithLanguage(MainFormHarness& harness, const QString& lang, const QByteArray& entries);

// One language-file entry.
QByteArray entry(const QString& key, const QString& selector, const QString& text);

// While it lives, the texts come from a language file of `fileBytes`; null bytes leave the built-in ones.
class LanguageInForce {
public:
    explicit LanguageInForce(const QByteArray& fileBytes);
    ~LanguageInForce();
    LanguageInForce(const LanguageInForce&) = delete;
    LanguageInForce& operator=(const LanguageInForce&) = delete;

private:
    LanguageFile file_;
};

}  // namespace scrivora::testing
