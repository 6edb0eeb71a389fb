/*
 * A dialog that shows one ParagraphAttributes object in radio buttons, spin edits, combo boxes and
 * check boxes, and writes them back only when closed with OK. The constructor builds the alignment
 * group, then the indents and spacing groups side by side, then the list group and the buttons. On
 * first show, FormActivate() loads the attributes. done() calls applyToParagraphs() only when OK
 * has set okClicked_, so Cancel or closing the window changes nothing. SpinChange() keeps the spin
 * edits consistent, and listBoxChecked() lets at most one list box stay checked.
 */
#include "editor/TParagraphSettings.h"

#include "editor/ParagraphAttributes.h"
#include "localization/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace scrivora {

namespace {

// The spin edits have no limits of their own beyond what a paragraph can hold.
constexpr int SpinLimit = 32767;

// Looks a caption up by key in Messages, passing the built-in text along with the key.
QString text(const char* key, const char* builtIn) {
    return Messages::text(QLatin1String(key), QString::fromUtf8(builtIn));
}

// The dialog's alignment choices in order, and the alignment each sets.
constexpr int AlignmentOfChoice[] = {ParagraphAttributes::AlignLeft, ParagraphAttributes::AlignCenter,
                                     ParagraphAttributes::AlignRight, ParagraphAttributes::AlignJustify};

// The label becomes the field's buddy, so an ampersand in the caption gives a shortcut that
// focuses the field.
QLabel* addLabel(QFormLayout* layout, const char* name, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(field);
    layout->addRow(label, field);
    return label;
}

QComboBox* dropDown(const char* name, const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    box->addItems(items);
    return box;
}

}  // namespace

TParagraphSettings::TParagraphSettings(ParagraphAttributes& attributes, QWidget* parent)
    : QDialog(parent), attributes_(attributes) {
    setObjectName(QStringLiteral("ParagraphSettings"));
    setWindowTitle(text("ParagraphSettings", "Параметры абзаца"));
    // Together with the SetFixedSize constraint below, this makes the dialog take the size of its
    // contents and not be resizable.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildAlignment());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildIndents());
    middle->addWidget(buildSpacing());
    layout->addLayout(middle);
    layout->addWidget(buildList());
    layout->addWidget(buildButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TParagraphSettings::buildAlignment() {
    RB_Align = new QGroupBox(text("RB_Align", "Выравнивание абзаца"));
    RB_Align->setObjectName(QStringLiteral("RB_Align"));
    RB_AlignItems = new QButtonGroup(RB_Align);
    auto* grid = new QGridLayout(RB_Align);
    const std::pair<const char*, const char*> items[] = {{"LeftAlignment", "По левому краю"},
                                                         {"CenterAlignment", "По центру"},
                                                         {"RightAlignment", "По правому краю"},
                                                         {"JustifyAlignment", "По ширине"},
                                                         {"RB_Align_Item_4", "Не изменять"}};
    // The first four choices fill the grid's first row and the fifth starts a second row. Each
    // button's id in the group is its index, which matches AlignmentOfChoice for ids 0 to 3.
    for (int i = 0; i < int(std::size(items)); ++i) {
        auto* item = new QRadioButton(text(items[i].first, items[i].second));
        item->setObjectName(QStringLiteral("RB_Align_%1").arg(i));
        RB_AlignItems->addButton(item, i);
        grid->addWidget(item, i / 4, i % 4);
    }
    // Left alignment stays checked until FormActivate picks the paragraph's own; it also stays
    // checked when the paragraph's alignment matches none of the choices.
    RB_AlignItems->button(0)->setChecked(true);
    return RB_Align;
}

QSpinBox* TParagraphSettings::addSpin(const char* name) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    // Negative values are allowed so the first-line spin can hold a hanging indent; SpinChange
    // keeps every other spin at zero or above.
    spin->setRange(-SpinLimit, SpinLimit);
    // Every spin edit, the list's starting number included, runs SpinChange on each change of
    // value.
    connect(spin, &QSpinBox::valueChanged, this, [this, spin] { SpinChange(spin); });
    return spin;
}

QWidget* TParagraphSettings::buildIndents() {
    auto* group = new QGroupBox(text("GroupBox2_ParagraphSettings", "Отступы"));
    group->setObjectName(QStringLiteral("GroupBox2_ParagraphSettings"));
    auto* form = new QFormLayout(group);
    Spin_Left = addSpin("Spin_Left");
    Spin_Right = addSpin("Spin_Right");
    Spin_First = addSpin("Spin_First");
    addLabel(form, "Label2_ParagraphSettings", text("Label2_ParagraphSettings", "&Слева:"), Spin_Left);
    addLabel(form, "Label3_ParagraphSettings", text("Label3_ParagraphSettings", "&Справа:"), Spin_Right);
    addLabel(form, "Label1_ParagraphSettings", text("Label1_ParagraphSettings", "&Первая строка:"),
             Spin_First);
    return group;
}

QWidget* TParagraphSettings::buildSpacing() {
    auto* group = new QGroupBox(text("GroupBox1_ParagraphSettings", "Интервалы"));
    group->setObjectName(QStringLiteral("GroupBox1_ParagraphSettings"));
    auto* form = new QFormLayout(group);
    Combo_Spc = dropDown("Combo_Spc", {text("Combo_Spc_1", "Одиночный"), text("Combo_Spc_2", "Полуторный"),
                                       text("Combo_Spc_3", "Двойной")});
    Spin_SpcBef = addSpin("Spin_SpcBef");
    Spin_SpcAft = addSpin("Spin_SpcAft");
    addLabel(form, "Label4_ParagraphSettings", text("Label4_ParagraphSettings", "Интервал между абзацами:"),
             Combo_Spc);
    addLabel(form, "Label6_ParagraphSettings", text("Label6_ParagraphSettings", "Интервал перед:"),
             Spin_SpcBef);
    addLabel(form, "Label5_ParagraphSettings", text("Label5_ParagraphSettings", "Интервал после:"),
             Spin_SpcAft);
    return group;
}

QCheckBox* TParagraphSettings::addListBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    // Only checking a box acts; unchecking one leaves the others alone, so no box at all may be
    // checked.
    connect(box, &QCheckBox::toggled, this, [this, box](bool checked) {
        if (checked) listBoxChecked(box);
    });
    return box;
}

QWidget* TParagraphSettings::buildList() {
    auto* group = new QGroupBox(text("GroupBox3_ParagraphSettings", "Список"));
    group->setObjectName(QStringLiteral("GroupBox3_ParagraphSettings"));
    auto* grid = new QGridLayout(group);
    CB_Bullets = addListBox("CB_Bullets", text("CB_Bullets", "Маркированный список"));
    CB_Numbers = addListBox("CB_Numbers", text("CB_Numbers", "Нумерованный список"));
    CB_LowCaseLetters =
        addListBox("CB_LowCaseLetters", text("CB_LowCaseLetters", "Алфавитный список (a...z)"));
    CB_UpperCaseLetters =
        addListBox("CB_UpperCaseLetters", text("CB_UpperCaseLetters", "Алфавитный список (A...Z)"));
    CB_LowCaseRoman =
        addListBox("CB_LowCaseRoman", text("CB_LowCaseRoman", "Римский список (i, ii, iii...)"));
    CB_UpperCaseRoman =
        addListBox("CB_UpperCaseRoman", text("CB_UpperCaseRoman", "Римский список (I, II, III...)"));
    const QList<QCheckBox*> boxes = listBoxes();
    // The boxes fill two columns of three, down then across, and the numbering fields take the
    // third column across all three rows.
    for (int i = 0; i < boxes.size(); ++i) grid->addWidget(boxes[i], i % 3, i / 3);
    SpinEdit_ListFirstNumber = addSpin("SpinEdit_ListFirstNumber");
    // This is the starting number shown until FormActivate sets the paragraph's own.
    SpinEdit_ListFirstNumber->setValue(1);
    ComboBox_NumberingStyle = dropDown(
        "ComboBox_NumberingStyle",
        {text("ComboBox_NumberingStyle_1", "Со скобкой после"), text("ComboBox_NumberingStyle_2", "С точкой"),
         text("ComboBox_NumberingStyle_3", "В скобках"), text("ComboBox_NumberingStyle_4", "Нет")});
    auto* form = new QFormLayout;
    addLabel(form, "Label7_ParagraphSettings", text("Label7_ParagraphSettings", "Начать список от:"),
             SpinEdit_ListFirstNumber);
    addLabel(form, "Label8_ParagraphSettings", text("Label8_ParagraphSettings", "Стиль списка:"),
             ComboBox_NumberingStyle);
    grid->addLayout(form, 0, 2, 3, 1);
    return group;
}

QWidget* TParagraphSettings::buildButtons() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    Button_OK_ParagraphSettings = new QPushButton(QStringLiteral("OK"));
    Button_OK_ParagraphSettings->setObjectName(QStringLiteral("Button_OK_ParagraphSettings"));
    Button_OK_ParagraphSettings->setDefault(true);
    Button_Cancel_ParagraphSettings = new QPushButton(text("Button_Cancel_ParagraphSettings", "Отмена"));
    Button_Cancel_ParagraphSettings->setObjectName(QStringLiteral("Button_Cancel_ParagraphSettings"));
    layout->addWidget(Button_OK_ParagraphSettings);
    layout->addWidget(Button_Cancel_ParagraphSettings);
    connect(Button_OK_ParagraphSettings, &QPushButton::clicked, this,
            &TParagraphSettings::Button_OK_ParagraphSettingsClick);
    // Cancel goes through reject, which reaches done() with okClicked_ still false.
    connect(Button_Cancel_ParagraphSettings, &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

QList<QCheckBox*> TParagraphSettings::listBoxes() const {
    // The order matters: a box's index plus one is the numbering kind that FormActivate and
    // applyToParagraphs compare and set.
    return {CB_Bullets,          CB_Numbers,      CB_LowCaseLetters,
            CB_UpperCaseLetters, CB_LowCaseRoman, CB_UpperCaseRoman};
}

void TParagraphSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show loads the attributes, so hiding and showing the dialog again keeps
    // whatever was being edited.
    if (!std::exchange(filled_, true)) FormActivate();
}

// The paragraph as the dialog shows it: the left value is where the other lines start, the first-line
// value where the first line starts relative to them.
void TParagraphSettings::FormActivate() {
    const ParagraphAttributes& p = attributes_;
    const int rule = p.lineSpacingRule();
    // A rule past Double leaves the combo with no selection, and applyToParagraphs then leaves the
    // rule as it was.
    Combo_Spc->setCurrentIndex(rule <= ParagraphAttributes::Double ? rule : -1);
    // Example: firstIndent 10 and leftIndent 5 show Left as 15 and First as -5; applyToParagraphs
    // turns them back into leftIndent 5 and firstIndent 15 + -5 = 10.
    Spin_Left->setValue(p.firstIndent() + p.leftIndent());
    Spin_Right->setValue(p.rightIndent());
    Spin_First->setValue(-p.leftIndent());
    Spin_SpcBef->setValue(p.spaceBefore());
    Spin_SpcAft->setValue(p.spaceAfter());
    const QList<QCheckBox*> boxes = listBoxes();
    // A numbering of 0, or one beyond the boxes, leaves every box unchecked.
    for (int kind = 1; kind <= boxes.size(); ++kind) boxes[kind - 1]->setChecked(p.numbering() == kind);
    SpinEdit_ListFirstNumber->setValue(p.numberingStart());
    ComboBox_NumberingStyle->setCurrentIndex(p.numberingStyle());
    const int alignment = p.alignment();
    for (int choice = 0; choice < int(std::size(AlignmentOfChoice)); ++choice)
        if (AlignmentOfChoice[choice] == alignment) RB_AlignItems->button(choice)->setChecked(true);
}

// Nothing is negative but the first-line value, and the first line never starts left of the margin.
void TParagraphSettings::SpinChange(QSpinBox* changed) {
    if (changed != Spin_First && changed->value() < 0) changed->setValue(0);
    // Example: with Left at 10, setting First to -15 makes it -10. Each value set here fires
    // valueChanged again and reruns this check.
    if (Spin_First->value() < -Spin_Left->value()) Spin_First->setValue(-Spin_Left->value());
}

void TParagraphSettings::listBoxChecked(QCheckBox* checked) {
    // Unchecking these boxes fires toggled with false, which addListBox's handler ignores, so the
    // call does not recurse.
    for (QCheckBox* box : listBoxes())
        if (box != checked) box->setChecked(false);
}

void TParagraphSettings::Button_OK_ParagraphSettingsClick() {
    // The flag is set before accept so that done() can tell OK apart from every other way of
    // closing.
    okClicked_ = true;
    accept();
}

void TParagraphSettings::done(int result) {
    // The flag is cleared as it is read, so a later close without OK applies nothing.
    if (std::exchange(okClicked_, false)) applyToParagraphs();
    QDialog::done(result);
}

// Setting no numbering first takes the offset back to 0, so a paragraph's own hanging or indented first
// line gives way to the list's when a list box is checked.
void TParagraphSettings::applyToParagraphs() {
    ParagraphAttributes& p = attributes_;
    p.beginChange();
    // A combo with no selection leaves this rule, or the numbering style below, as it was.
    if (Combo_Spc->currentIndex() >= 0) p.setLineSpacingRule(Combo_Spc->currentIndex());
    p.setLeftIndent(-Spin_First->value());
    p.setFirstIndent(Spin_Left->value() + Spin_First->value());
    p.setRightIndent(Spin_Right->value());
    p.setSpaceBefore(Spin_SpcBef->value());
    p.setSpaceAfter(Spin_SpcAft->value());
    p.setNumbering(ParagraphAttributes::NoNumbering);
    const QList<QCheckBox*> boxes = listBoxes();
    // listBoxChecked leaves at most one box checked, so at most one of these calls follows the
    // reset above.
    for (int kind = 1; kind <= boxes.size(); ++kind)
        if (boxes[kind - 1]->isChecked()) p.setNumbering(kind);
    p.setNumberingStart(SpinEdit_ListFirstNumber->value());
    if (ComboBox_NumberingStyle->currentIndex() >= 0)
        p.setNumberingStyle(ComboBox_NumberingStyle->currentIndex());
    const int choice = RB_AlignItems->checkedId();
    // Choices from KeepAlignment on, and no choice at all (-1), leave the alignment as it was.
    if (choice >= 0 && choice < KeepAlignment) p.setAlignment(AlignmentOfChoice[choice]);
    p.endChange();
}

}  // namespace scrivora
