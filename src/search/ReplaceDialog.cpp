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

#include <type_traits>

namespace scrivora {

namespace {

template <typename Control>
Control* makeControl(QWidget* parent, const char* name, const QString& caption = QString()) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    if constexpr (!std::is_same_v<Control, QLineEdit>) control->setText(caption);
    return control;
}

}  // namespace

ReplaceDialog::ReplaceDialog(QTextEdit& editor, UserDialogs& dialogs)
    : QDialog(&editor, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      editor_(editor),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(QStringLiteral("Заменить"));
    setModal(false);
    buildControls();
    connect(FindNextButton, &QPushButton::clicked, this, &ReplaceDialog::FindNextButtonClick);
    connect(ReplaceButton, &QPushButton::clicked, this, &ReplaceDialog::ReplaceButtonClick);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &ReplaceDialog::ReplaceAllButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
}

void ReplaceDialog::buildControls() {
    FindText_Edit = makeControl<QLineEdit>(this, "FindText_Edit");
    ReplaceText_Edit = makeControl<QLineEdit>(this, "ReplaceText_Edit");
    WholeWord_CheckBox =
        makeControl<QCheckBox>(this, "WholeWord_CheckBox", QStringLiteral("Только слово целиком"));
    MatchCase_CheckBox =
        makeControl<QCheckBox>(this, "MatchCase_CheckBox", QStringLiteral("С учетом регистра"));
    auto* direction = new QGroupBox(QStringLiteral("Направление"), this);
    Up_RadioButton = makeControl<QRadioButton>(direction, "Up_RadioButton", QStringLiteral("Вверх"));
    Down_RadioButton = makeControl<QRadioButton>(direction, "Down_RadioButton", QStringLiteral("Вниз"));
    Down_RadioButton->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(Up_RadioButton);
    directionLayout->addWidget(Down_RadioButton);
    FindNextButton = makeControl<QPushButton>(this, "FindNextButton", QStringLiteral("Найти далее"));
    FindNextButton->setDefault(true);
    ReplaceButton = makeControl<QPushButton>(this, "ReplaceButton", QStringLiteral("Заменить"));
    ReplaceAllButton = makeControl<QPushButton>(this, "ReplaceAllButton", QStringLiteral("Заменить все"));
    CancelButton = makeControl<QPushButton>(this, "CancelButton", QStringLiteral("Отмена"));

    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("Что:"), FindText_Edit);
    texts->addRow(QStringLiteral("Чем:"), ReplaceText_Edit);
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
    if (!findText.isEmpty()) FindText_Edit->setText(findText);
    show();
    raise();
    activateWindow();
    FindText_Edit->setFocus();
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

void ReplaceDialog::ReplaceAllButtonClick() {
    if (TextReplacer(editor_, request()).replaceAll() == 0) reportNotFound();
}

void ReplaceDialog::reportNotFound() {
    dialogs_.showMessage(MessageKind::Information,
                         Messages::text(QStringLiteral("sTextNotFound")).arg(FindText_Edit->text()));
}

void ReplaceDialog::uncoverSelection() {
    const QRect found(editor_.viewport()->mapToGlobal(editor_.cursorRect().topLeft()),
                      editor_.cursorRect().size());
    if (!isVisible() || !frameGeometry().intersects(found)) return;
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    const int below = found.bottom() + 16;
    const int y = below + frameGeometry().height() <= screen.bottom()
                      ? below
                      : found.top() - 16 - frameGeometry().height();
    move(x(), y);
}

}  // namespace scrivora
