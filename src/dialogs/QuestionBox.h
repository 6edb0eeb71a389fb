#pragma once

#include "dialogs/UserDialogs.h"

#include <QMessageBox>

namespace scrivora {

// A Yes/No message box whose first button, Yes, is the default, so that Enter answers Yes. Escape and
// closing the window answer neither, which some questions treat apart from No.
class QuestionBox : public QMessageBox {
    Q_OBJECT

public:
    QuestionBox(MessageKind kind, const QString& text, QWidget* parent = nullptr);

    // The answer after the box was closed one way or another.
    Answer answer() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace scrivora
