#pragma once

#include <QPrinter>
#include <QTextDocument>
#include <QWidget>

class QPrintPreviewWidget;
class QPushButton;

namespace scrivora {

class UserDialogs;

// The print preview: a copy of a record, taken when the window is made, shown as printed pages with
// the window's margins (5 mm each at first), printed as one job titled with the record's title. Enter
// prints, Escape closes; the window closes itself after a print and is freed when closed.
class TPrinterForm : public QWidget {
    Q_OBJECT

public:
    // `editorFont` is the configured editor font, in which text without a font of its own is printed.
    TPrinterForm(UserDialogs& dialogs, const QByteArray& recordBytes, const QString& jobTitle,
                 const QFont& editorFont, QWidget* owner = nullptr);

    void PrintStartButtonClick();
    void PrintParametersButtonClick();

    // Whether the system has a printer; without one, neither printing nor page setup is offered.
    static bool hasPrinter();
    QPrinter& printer() { return printer_; }
    const QTextDocument& text() const { return text_; }

private:
    void buildControls();
    void connectKeys();

    UserDialogs& dialogs_;
    QTextDocument text_;
    QPrinter printer_;
    QPushButton* PrintStartButton = nullptr;
    QPushButton* PrintParametersButton = nullptr;
    QPrintPreviewWidget* RichEditPreview = nullptr;
};

}  // namespace scrivora
