/*
 * Builds a top-level preview window around a text document loaded from the record's RTF bytes and
 * a high-resolution printer with 5 mm margins. The preview widget asks for pages through
 * paintRequested, which prints the same text onto the preview's printer, so preview and paper go
 * through one layout path. Page setup changes the shared printer and refreshes the preview. Print
 * picks a printer, prints, reports any failure and closes the window. Keys reach the buttons
 * through shortcuts.
 */
#include "print/TPrinterForm.h"

#include "dialogs/UserDialogs.h"
#include "editor/rtf/RecordRtf.h"
#include "localization/Messages.h"
#include "localization/WindowTexts.h"
#include "print/RecordPrinting.h"
#include "window/ScreenPlacement.h"

#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace scrivora {

namespace {

// The window opens at this size; with an owner it is then centred on that owner and kept on the
// owner's screen.
constexpr QSize WindowSize(1016, 741);
constexpr int ToolBarHeight = 45;
constexpr double StartMarginMillimetres = 5.0;

// Placed by fixed geometry because the bar has no layout; its 45-pixel height holds a 25-pixel
// button set 10 pixels down.
QPushButton* addButton(QWidget* bar, const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, bar);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

}  // namespace

TPrinterForm::TPrinterForm(UserDialogs& dialogs, const QByteArray& recordBytes, const QString& jobTitle,
                           const QFont& editorFont, QWidget* owner)
    : QWidget(owner, Qt::Window), dialogs_(dialogs), printer_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("PrinterForm"));
    // Freed when closed, so an owner must not use a pointer to the window after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Предварительный просмотр и печать"));
    resize(WindowSize);
    // Text that names no font of its own is printed as the editor shows it.
    text_.setDefaultFont(editorFont);
    rtf::loadRecordText(text_, recordBytes);
    printer_.setDocName(jobTitle);
    // Full-page mode measures the margins from the paper's edges and lets them be smaller than a
    // printer's own minimum.
    printer_.setFullPage(true);
    printer_.setPageMargins(QMarginsF(StartMarginMillimetres, StartMarginMillimetres, StartMarginMillimetres,
                                      StartMarginMillimetres),
                            QPageLayout::Millimeter);
    buildControls();
    connectKeys();
    localizeWindow(*this, printerFormTexts());
    if (!owner) return;
    // The owner's centre minus this window's own centre gives the centring top-left: an owner
    // centred at (800,450) and a 1016x741 window give (293,80).
    const QRect centred(owner->geometry().center() - rect().center(), size());
    const QScreen* screen = owner->screen();
    setGeometry(keptOnScreen(centred, screen ? screen->availableGeometry() : QRect()));
}

void TPrinterForm::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setFixedHeight(ToolBarHeight);
    PrintStartButton =
        addButton(toolBar, "PrintStartButton", QStringLiteral("Печать документа..."), QRect(8, 10, 125, 25));
    PrintParametersButton = addButton(toolBar, "PrintParametersButton",
                                      QStringLiteral("Параметры страницы..."), QRect(144, 10, 137, 25));
    // The preview draws on the form's own printer, so page setup changes show in it once the
    // preview is updated.
    RichEditPreview = new QPrintPreviewWidget(&printer_, this);
    RichEditPreview->setObjectName(QStringLiteral("RichEditPreview"));
    layout->addWidget(toolBar);
    layout->addWidget(RichEditPreview, 1);
    connect(PrintStartButton, &QPushButton::clicked, this, &TPrinterForm::PrintStartButtonClick);
    connect(PrintParametersButton, &QPushButton::clicked, this, &TPrinterForm::PrintParametersButtonClick);
    connect(RichEditPreview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* preview) { RecordPrinting::print(text_, *preview); });
}

bool TPrinterForm::hasPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void TPrinterForm::PrintParametersButtonClick() {
    if (!hasPrinter()) {
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0044")));
        return;
    }
    // The preview is redrawn only when the page setup dialog was accepted.
    if (dialogs_.setUpPage(printer_)) RichEditPreview->updatePreview();
}

// The window closes after a print, whether or not it succeeded.
void TPrinterForm::PrintStartButtonClick() {
    if (!hasPrinter()) {
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0045")));
        return;
    }
    // A cancelled printer choice leaves the window open; only a print attempt closes it.
    if (!dialogs_.choosePrinter(printer_)) return;
    const QString failure = RecordPrinting::print(text_, printer_);
    if (!failure.isEmpty())
        dialogs_.showMessage(MessageKind::Error, Messages::text(QStringLiteral("string0043")) +
                                                     QStringLiteral(" \"") + failure + QStringLiteral("\"."));
    close();
}

// Shortcuts rather than key events: the preview would take the keys for itself.
void TPrinterForm::connectKeys() {
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // Return and the keypad's Enter both press the same button.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] {
            PrintStartButton->setFocus();
            PrintStartButton->click();
        });
}

}  // namespace scrivora
