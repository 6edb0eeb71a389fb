/*
 * Shows the manual in a window: a row of back, forward and contents buttons above a QTextBrowser.
 * The back and forward buttons follow the browser's history signals, and the window title follows
 * the page's title after each source change. showManual remembers the file so that the contents
 * button can reload it. chooseManualFile picks which manual file is shown.
 */
#include "help/HelpWindow.h"

#include "localization/Messages.h"
#include "settings/ProgramPaths.h"
#include "window/ProgramIcon.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace scrivora {

// A main window, not a plain widget made a window: screen readers are told it is a window, by its title.
HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent), browser_(new QTextBrowser) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowIcon(programIcon());
    resize(820, 640);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // With this setting the browser hands external links to the desktop instead of loading them
    // itself.
    browser_->setOpenExternalLinks(true);
    auto* buttons = new QHBoxLayout;
    QToolButton* back = addButton("HelpBackButton", "go-previous", QStringLiteral("◀"), "sHelpBack");
    QToolButton* forward = addButton("HelpForwardButton", "go-next", QStringLiteral("▶"), "sHelpForward");
    QToolButton* contents = addButton("HelpContentsButton", "go-home", QStringLiteral("☰"), "sHelpContents");
    for (QToolButton* button : {back, forward, contents}) buttons->addWidget(button);
    buttons->addStretch();
    // Both buttons start disabled; the browser's backwardAvailable and forwardAvailable signals
    // switch them on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    // Reloads the last file given to showManual at its "contents" anchor; before any call the file
    // name is empty.
    connect(contents, &QToolButton::clicked, this, [this] { showManual(manualFile_); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle()); });
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    setCentralWidget(page);
    // Escape closes the window, the same as its close button.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// The pictures alone do not say what a button does: its hint does, and names it to screen readers.
QToolButton* HelpWindow::addButton(const char* name, const char* themeIcon, const QString& caption,
                                   const char* hintKey) {
    auto* button = new QToolButton(this);
    button->setToolTip(Messages::text(QLatin1String(hintKey)));
    // The accessible name copies the tooltip, so screen readers read the same hint.
    button->setAccessibleName(button->toolTip());
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon::fromTheme(QLatin1String(themeIcon)));
    button->setText(caption);
    return button;
}

void HelpWindow::showManual(const QString& manualFile, const QString& anchor) {
    manualFile_ = manualFile;
    QUrl url = QUrl::fromLocalFile(manualFile);
    // An empty anchor falls back to "contents". Example: ("manual.html", "") loads
    // manual.html#contents.
    url.setFragment(anchor.isEmpty() ? QStringLiteral("contents") : anchor);
    browser_->setSource(url);
    // Showing, raising and activating bring the window forward even when it is already open behind
    // others.
    show();
    raise();
    activateWindow();
}

QString HelpWindow::shownSource() const {
    // The result is the full URL, fragment included.
    return browser_->source().toString();
}

// With languageLoaded true and the English manual found, the English file is returned; otherwise
// scrivora.html is, whatever the language setting.
QString chooseManualFile(bool languageLoaded) {
    const ProgramPaths& paths = ProgramPaths::current();
    const QString english = paths.manualFile(QStringLiteral("scrivora_en.html"));
    if (languageLoaded && !english.isEmpty()) return english;
    return paths.manualFile(QStringLiteral("scrivora.html"));
}

}  // namespace scrivora
