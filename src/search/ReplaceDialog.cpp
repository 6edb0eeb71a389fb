/*
 * Builds and runs the editor's non-modal find-and-replace dialog. The constructor lays out the
 * controls and wires each button. Every press reads the current field and option values into a
 * ReplaceRequest and hands it to a fresh TextReplacer over the editor, so the dialog keeps no
 * search state beyond its controls. Results are reported through UserDialogs, and a found text
 * hidden under the dialog moves the dialog out of its way.
 */
#include "search/ReplaceDialog.h"

#include "dialogs/UserDialogs.h"
#include "localization/Messages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace scrivora {

namespace {

QString text(const char* key) {
    return Messages::text(QLatin1String(key));
}

template <typename Control>
Control* makeControl(QWidget* parent, const char* name) {
    // The parent, the dialog or a group box, owns the control; the object name lets it be found by
    // name.
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// Every caption is in the interface language; `key` names it.
template <typename Control>
Control* makeCaptioned(QWidget* parent, const char* name, const char* key) {
    auto* control = makeControl<Control>(parent, name);
    control->setText(text(key));
    return control;
}

}  // namespace

ReplaceDialog::ReplaceDialog(QTextEdit& editor, UserDialogs& dialogs)
    : QDialog(&editor, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      editor_(editor),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(text("ReplaceDialog"));
    // Non-modal, so the record can be edited while the dialog stays open.
    setModal(false);
    buildControls();
    connect(FindNextButton, &QPushButton::clicked, this, &ReplaceDialog::FindNextButtonClick);
    connect(ReplaceButton, &QPushButton::clicked, this, &ReplaceDialog::ReplaceButtonClick);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &ReplaceDialog::ReplaceAllButtonClick);
    // Cancel only hides, keeping the texts and options for the next showFor.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
}

void ReplaceDialog::buildControls() {
    FindText_Edit = makeControl<QLineEdit>(this, "FindText_Edit");
    ReplaceText_Edit = makeControl<QLineEdit>(this, "ReplaceText_Edit");
    WholeWord_CheckBox = makeCaptioned<QCheckBox>(this, "WholeWord_CheckBox", "ReplaceDialog_WholeWord");
    MatchCase_CheckBox = makeCaptioned<QCheckBox>(this, "MatchCase_CheckBox", "ReplaceDialog_MatchCase");
    auto* direction = new QGroupBox(text("ReplaceDialog_Direction"), this);
    Up_RadioButton = makeCaptioned<QRadioButton>(direction, "Up_RadioButton", "ReplaceDialog_Up");
    Down_RadioButton = makeCaptioned<QRadioButton>(direction, "Down_RadioButton", "ReplaceDialog_Down");
    // Searches run downward unless Up is chosen.
    Down_RadioButton->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(Up_RadioButton);
    directionLayout->addWidget(Down_RadioButton);
    FindNextButton = makeCaptioned<QPushButton>(this, "FindNextButton", "ReplaceDialog_FindNext");
    // Enter in either field presses Find next.
    FindNextButton->setDefault(true);
    ReplaceButton = makeCaptioned<QPushButton>(this, "ReplaceButton", "ReplaceDialog_Replace");
    ReplaceAllButton = makeCaptioned<QPushButton>(this, "ReplaceAllButton", "ReplaceDialog_ReplaceAll");
    CancelButton = makeCaptioned<QPushButton>(this, "CancelButton", "ButtonCancel");

    auto* texts = new QFormLayout;
    texts->addRow(text("ReplaceDialog_FindLabel"), FindText_Edit);
    texts->addRow(text("ReplaceDialog_ReplaceLabel"), ReplaceText_Edit);
    auto* left = new QVBoxLayout;
    left->addLayout(texts);
    left->addWidget(WholeWord_CheckBox);
    left->addWidget(MatchCase_CheckBox);
    left->addWidget(direction);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {FindNextButton, ReplaceButton, ReplaceAllButton, CancelButton})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    FindText_Edit->setMinimumWidth(220);
}

void ReplaceDialog::showFor(const QString& findText) {
    // An empty selection keeps the last find text rather than clearing it.
    if (!findText.isEmpty()) FindText_Edit->setText(findText);
    show();
    raise();
    activateWindow();
    FindText_Edit->setFocus();
    // With all of it selected, typing replaces the find text at once.
    FindText_Edit->selectAll();
}

ReplaceRequest ReplaceDialog::request() const {
    return {FindText_Edit->text(), ReplaceText_Edit->text(), WholeWord_CheckBox->isChecked(),
            MatchCase_CheckBox->isChecked(), Up_RadioButton->isChecked()};
}

void ReplaceDialog::FindNextButtonClick() {
    if (TextReplacer(editor_, request()).findNext())
        uncoverSelection();
    else
        reportNotFound();
}

void ReplaceDialog::ReplaceButtonClick() {
    if (TextReplacer(editor_, request()).replace())
        uncoverSelection();
    else
        reportNotFound();
}

// A read-only record is not changed, and that is no sign that the text is missing from it.
void ReplaceDialog::ReplaceAllButtonClick() {
    if (editor_.isReadOnly()) return;
    const int replaced = TextReplacer(editor_, request()).replaceAll();
    if (replaced == 0)
        reportNotFound();
    else
        dialogs_.showMessage(MessageKind::Information,
                             Messages::text(QStringLiteral("sReplacedCount")).arg(replaced));
}

void ReplaceDialog::reportNotFound() {
    dialogs_.showMessage(MessageKind::Information,
                         Messages::text(QStringLiteral("sTextNotFound")).arg(FindText_Edit->text()));
}

void ReplaceDialog::uncoverSelection() {
    // The found text's rectangle in screen coordinates, the same coordinates as the dialog's
    // frame.
    const QRect found(editor_.viewport()->mapToGlobal(editor_.cursorRect().topLeft()),
                      editor_.cursorRect().size());
    // Nothing to do while the dialog is hidden or leaves the found text uncovered.
    if (!isVisible() || !frameGeometry().intersects(found)) return;
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    const int below = found.bottom() + 16;
    // The dialog goes below the found text with a 16-pixel gap if it fits above the screen's
    // bottom, else the same gap above the text. For example, with found text from y 680 to 700, a
    // dialog 300 high and the screen's bottom at 900, 716 + 300 passes 900, so y = 680 - 16 - 300
    // = 364.
    const int y = below + frameGeometry().height() <= screen.bottom()
                      ? below
                      : found.top() - 16 - frameGeometry().height();
    // Only the height changes; x stays.
    move(x(), y);
}

}  // namespace scrivora
