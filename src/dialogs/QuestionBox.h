#pragma once

#include "dialogs/UserDialogs.h"

#include <QList>
#include <QMessageBox>
#include <QStringList>

#include <optional>

namespace scrivora {

// A Yes/No message box whose first button, Yes, is the default, so that Enter answers Yes. Escape and
// closing the window answer neither, which some questions treat apart from No.
class QuestionBox : public QMessageBox {
    Q_OBJECT

public:
    QuestionBox(MessageKind kind, const QString& text, QWidget* parent = nullptr);
    // A button for each choice instead of Yes and No; the first is the default.
    QuestionBox(MessageKind kind, const QString& text, const QStringList& choices, QWidget* parent = nullptr);

    // The answer after the box was closed one way or another.
    Answer answer() const;
    // The index of the pressed choice; nothing when the box was closed without one.
    std::optional<int> choice() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QAbstractButton*> choices_;
};

}  // namespace scrivora
