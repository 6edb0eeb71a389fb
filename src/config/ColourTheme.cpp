/*
 * Switches the whole program between the desktop's style and palette and Fusion with a light or a
 * dark palette. apply remembers the desktop's style name from its first call. It only restores
 * that style after a theme of its own has been applied, so choosing System at start leaves Qt's
 * setup untouched.
 */
#include "config/ColourTheme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace scrivora {

namespace {

const QString Fusion = QStringLiteral("Fusion");

// The desktop's style as the program found it, before any theme of its own replaced it.
const QString& desktopStyle() {
    // A function-local static is set once, on the first call. apply calls this before it changes
    // any style, so the name comes from the desktop.
    static const QString name = QApplication::style()->name();
    return name;
}

void setRole(QPalette& palette, QPalette::ColorRole role, const QColor& colour, const QColor& disabled) {
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    palette.setColor(QPalette::Disabled, role, disabled);
}

}  // namespace

void ColourTheme::apply(ThemeOptions::Theme theme) {
    const QString desktop = desktopStyle();
    // Shared across calls. While it is false, Qt's style and palette have never been replaced, and
    // there is nothing to restore.
    static bool changed = false;
    if (theme == ThemeOptions::Theme::System) {
        if (!changed) return;
        QApplication::setStyle(desktop);
        // A palette with no role of its own gives the desktop's back, and lets Qt follow its changes.
        QApplication::setPalette(QPalette());
        return;
    }
    changed = true;
    // Fusion is set only when it is not already the style, so switching between light and dark
    // changes only the palette.
    if (QApplication::style()->name().compare(Fusion, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(Fusion);
    QApplication::setPalette(theme == ThemeOptions::Theme::Dark ? darkPalette() : lightPalette());
}

QPalette ColourTheme::lightPalette() {
    // A Fusion style object is created only to read its standard palette and is deleted at once.
    // The application's own style is not touched.
    QStyle* fusion = QStyleFactory::create(Fusion);
    const QPalette palette = fusion->standardPalette();
    delete fusion;
    return palette;
}

// Text and links reach at least 4.5:1 against the window and the page, as the editor's own text does.
QPalette ColourTheme::darkPalette() {
    // The disabled state of each role takes the colour passed second to setRole. For example, text
    // turns to muted grey when disabled, and page backgrounds fall back to the window colour.
    const QColor window(53, 53, 53), page(42, 42, 42), text(232, 232, 232), muted(128, 128, 128);
    QPalette palette;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        setRole(palette, role, window, window);
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::ToolTipBase})
        setRole(palette, role, page, window);
    setRole(palette, QPalette::AlternateBase, QColor(62, 62, 62), window);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        setRole(palette, role, text, muted);
    setRole(palette, QPalette::PlaceholderText, QColor(160, 160, 160), muted);
    // For these roles the disabled colour is the same as the active one, so they look the same
    // when disabled.
    setRole(palette, QPalette::BrightText, QColor(255, 96, 96), QColor(255, 96, 96));
    setRole(palette, QPalette::Light, QColor(90, 90, 90), QColor(90, 90, 90));
    setRole(palette, QPalette::Midlight, QColor(70, 70, 70), QColor(70, 70, 70));
    setRole(palette, QPalette::Mid, QColor(40, 40, 40), QColor(40, 40, 40));
    setRole(palette, QPalette::Dark, QColor(30, 30, 30), QColor(30, 30, 30));
    setRole(palette, QPalette::Shadow, QColor(15, 15, 15), QColor(15, 15, 15));
    setRole(palette, QPalette::Highlight, QColor(42, 130, 218), QColor(80, 80, 80));
    setRole(palette, QPalette::HighlightedText, Qt::white, muted);
    setRole(palette, QPalette::Link, QColor(108, 180, 255), muted);
    setRole(palette, QPalette::LinkVisited, QColor(200, 150, 255), muted);
    return palette;
}

}  // namespace scrivora
