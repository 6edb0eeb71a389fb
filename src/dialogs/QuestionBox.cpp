#include "dialogs/QuestionBox.h"

#include "dialogs/MessageBoxLook.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace scrivora {

QuestionBox::QuestionBox(MessageKind kind, const QString& text, QWidget* parent)
    : QMessageBox(messageIcon(kind), messageTitle(), displayedText(text), Yes | No, parent) {
    captionStandardButton(button(Yes), Yes);
    captionStandardButton(button(No), No);
    setDefaultButton(Yes);
}

QuestionBox::QuestionBox(MessageKind kind, const QString& text, const QStringList& choices, QWidget* parent)
    : QMessageBox(messageIcon(kind), messageTitle(), displayedText(text), NoButton, parent) {
    for (const QString& choice : choices) choices_ << addButton(choice, ActionRole);
    if (!choices_.isEmpty()) setDefaultButton(static_cast<QPushButton*>(choices_.constFirst()));
}

std::optional<int> QuestionBox::choice() const {
    const qsizetype index = choices_.indexOf(clickedButton());
    if (index < 0) return std::nullopt;
    return int(index);
}

Answer QuestionBox::answer() const {
    QAbstractButton* pressed = clickedButton();
    if (pressed == button(Yes)) return Answer::Yes;
    if (pressed == button(No)) return Answer::No;
    return Answer::Closed;
}

// Esc answers neither button, as closing the box does: the question "save the changes?" must be
// cancellable, and No there drops the changes.
void QuestionBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        QDialog::reject();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void QuestionBox::closeEvent(QCloseEvent* event) {
    // QMessageBox would count the close as a press of the escape button.
    QDialog::closeEvent(event);
}

}  // namespace scrivora
