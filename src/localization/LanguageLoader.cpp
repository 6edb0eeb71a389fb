/*
 * Applies a language file's entries to the main window. The constructor indexes every named
 * descendant of the window once, by its ASCII-lowercased object name. apply passes each entry
 * through applyEntry, which updates the matching components, the window title, the named
 * file-dialog requests and two status-bar formats. Components created after construction are not
 * in the index and are never updated.
 */
#include "localization/LanguageLoader.h"

#include "editor/FontSizeUpDown.h"
#include "language/LanguageFile.h"
#include "localization/Messages.h"
#include "localization/SystemLanguage.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QWidget>

namespace scrivora {

namespace {

bool isMenuItem(QObject* component) {
    // A menu and an action can share one entry, because each takes the text in its own way.
    return qobject_cast<QAction*>(component) || qobject_cast<QMenu*>(component);
}

void setMenuItemText(QObject* component, const QString& text) {
    // A menu takes the text as its title; an action takes it as its text.
    if (auto* menu = qobject_cast<QMenu*>(component))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setText(text);
}

// The tool bar's size spinner is a pair of arrows of its own beside the size field, not a spin box.
bool isUpDownSpinner(QObject* component) {
    return qobject_cast<QAbstractSpinBox*>(component) || qobject_cast<FontSizeUpDown*>(component);
}

}  // namespace

LanguageLoader::LanguageLoader(QWidget& window, const QList<NamedFileDialog>& fileDialogs)
    : window_(window), fileDialogs_(fileDialogs) {
    // findChildren is recursive. Unnamed objects are skipped, and several objects may share a
    // lowercased name; values() later returns all of them.
    for (QObject* component : window.findChildren<QObject*>())
        if (!component->objectName().isEmpty())
            components_.insert(asciiLowerCase(component->objectName()), component);
}

void LanguageLoader::apply(const LanguageFile& file) {
    for (const LanguageEntry& entry : file.entries()) applyEntry(entry);
    // The error is thrown only after all entries are applied, so the texts already set stay.
    if (file.error()) throw LanguageFileError(*file.error());
}

// Every test that holds is carried out, so one entry may set several things; the text is read only then.
void LanguageLoader::applyEntry(const LanguageEntry& entry) {
    for (QObject* component : components_.values(asciiLowerCase(entry.key)))
        applyToComponent(component, entry);
    // The window's name must match the key exactly, with case.
    if (entry.key == window_.objectName()) window_.setWindowTitle(LanguageFile::textOf(entry));
    applyToFileDialogs(entry);
    const bool statusFormat =
        entry.key == QLatin1String("sColRowInfo") || entry.key == QLatin1String("AttributesInfo");
    // Only these two keys, and only with the data_string selector, replace a message format; other
    // selectors on them are ignored here.
    if (statusFormat && entry.selector == QLatin1String("data_string"))
        Messages::replaceFormat(entry.key, LanguageFile::textOf(entry));
}

void LanguageLoader::applyToComponent(QObject* component, const LanguageEntry& entry) {
    const QString& selector = entry.selector;
    // Push buttons, menu items, tray icons and spinners take the text whatever the selector; tool
    // buttons and combo boxes look at it.
    if (auto* button = qobject_cast<QPushButton*>(component)) button->setText(LanguageFile::textOf(entry));
    if (isMenuItem(component)) setMenuItemText(component, LanguageFile::textOf(entry));
    if (auto* tray = qobject_cast<QSystemTrayIcon*>(component)) tray->setToolTip(LanguageFile::textOf(entry));
    if (auto* toolButton = qobject_cast<QToolButton*>(component)) {
        if (selector == QLatin1String("Caption")) toolButton->setText(LanguageFile::textOf(entry));
        if (selector == QLatin1String("Hint")) toolButton->setToolTip(LanguageFile::textOf(entry));
    }
    if (isUpDownSpinner(component)) static_cast<QWidget*>(component)->setToolTip(LanguageFile::textOf(entry));
    auto* combo = qobject_cast<QComboBox*>(component);
    // A combo box takes only a hint, never a caption.
    if (combo && selector == QLatin1String("Hint")) combo->setToolTip(LanguageFile::textOf(entry));
}

// A save dialog counts as an open dialog too: its entries are applied twice, with the same text.
void LanguageLoader::applyToFileDialogs(const LanguageEntry& entry) {
    const QString key = asciiLowerCase(entry.key);
    for (const NamedFileDialog& dialog : fileDialogs_) {
        if (asciiLowerCase(dialog.name) != key) continue;
        // A save dialog runs the loop twice; both passes assign the same text, so the result is
        // the same as one pass.
        for (int pass = dialog.saveDialog ? 2 : 1; pass > 0; --pass) {
            if (entry.selector == QLatin1String("title")) dialog.request->title = LanguageFile::textOf(entry);
            if (entry.selector == QLatin1String("filter"))
                dialog.request->filter = LanguageFile::textOf(entry);
        }
    }
}

}  // namespace scrivora
