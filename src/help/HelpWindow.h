#pragma once

#include <QMainWindow>

class QTextBrowser;
class QToolButton;

namespace scrivora {

// The manual inside the program: an HTML browser with back, forward and contents. Links inside the manual
// are followed here; links to the web go to the desktop's browser.
class HelpWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows `manualFile` at `anchor` (its table of contents when empty) and brings the window up.
    void showManual(const QString& manualFile, const QString& anchor = QString());
    QString shownSource() const;
    QTextBrowser* browser() const { return browser_; }

private:
    QToolButton* addButton(const char* name, const char* themeIcon, const QString& caption,
                           const char* hintKey);

    QTextBrowser* browser_;
    QString manualFile_;
};

// The manual that F1 shows: the English one while a language file is loaded and the English manual
// exists, the Russian one otherwise; empty when neither is installed.
QString chooseManualFile(bool languageLoaded);

}  // namespace scrivora
