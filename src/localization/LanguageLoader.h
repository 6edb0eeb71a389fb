#pragma once

#include "dialogs/UserDialogs.h"

#include <QHash>
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace scrivora {

class LanguageFile;
struct LanguageEntry;

// A file dialog of the main window, which is no widget of its own but is localized by its name.
struct NamedFileDialog {
    QString name;
    FileDialogRequest* request;
    bool saveDialog;
};

// Lays a language file over the main window: each entry's key is looked up among the names of the
// window's components (Latin letters without regard to case) and sets the caption, hint, title or filter
// that the component's kind takes. The two status formats are replaced too.
class LanguageLoader {
public:
    LanguageLoader(QWidget& window, const QList<NamedFileDialog>& fileDialogs);

    // Applies the entries in order. Throws LanguageFileError at the first failure; what earlier entries
    // set stays set.
    void apply(const LanguageFile& file);

private:
    void applyEntry(const LanguageEntry& entry);
    void applyToComponent(QObject* component, const LanguageEntry& entry);
    void applyToFileDialogs(const LanguageEntry& entry);

    QWidget& window_;
    QList<NamedFileDialog> fileDialogs_;
    QMultiHash<QString, QObject*> components_;
};

}  // namespace scrivora
