#pragma once

#include <QString>
#include <QStringList>

namespace scrivora {

class LanguageFile;

// Every message, prompt and status text of the program, looked up by its key ("string0054", ...).
// While no language file is loaded, the key yields its built-in Russian text; the language loader
// makes the lookup read the loaded file instead. A key the loaded file lacks is an empty text, except
// for the program's own keys (standard buttons, box titles, the replace dialog, print failures), which
// language files made before them cannot hold: those fall back to English.
class Messages {
public:
    static QString text(const QString& id);
    // For a key that two callers share with different built-in texts: the loaded file's text for
    // `id`, or the caller's own `builtInText` while no file is loaded.
    static QString text(const QString& id, const QString& builtInText);
    static QString builtInText(const QString& id);
    // Every key that has a built-in text.
    static QStringList keys();

    // The loaded language file, or nullptr for the built-in texts. The caller keeps it alive while it
    // is set.
    static void setLanguage(const LanguageFile* language);
    static bool isLanguageActive();
    static const LanguageFile* language();
    // The caret-position and record-date formats ("sColRowInfo", "AttributesInfo") are replaced by the
    // language loader rather than looked up; other keys are ignored.
    static void replaceFormat(const QString& id, const QString& format);
    static void restoreFormats();
};

}  // namespace scrivora
