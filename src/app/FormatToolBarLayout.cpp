/*
 * Fills the second tool bar with the character controls and the third with the alignment, list and
 * paragraph buttons. Each created widget is stored in FormatControls, where the connection code
 * later finds it. Every button comes from one helper that sets the object name, the themed icon,
 * the language-file hint and the accessible name. Widgets appear left to right in the order they
 * are added, so the order of calls is the on-screen order.
 */
#include "app/FormatToolBarLayout.h"

#include "app/HintAsAccessibleName.h"
#include "app/ToolIcon.h"
#include "editor/FontSizeUpDown.h"
#include "editor/FormatControls.h"
#include "editor/ParagraphCommands.h"
#include "localization/Messages.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace scrivora {

namespace {

// Widths in pixels for the font list, the size field and the spacer between button groups.
constexpr int FontListWidth = 165;
constexpr int FontSizeWidth = 25;
constexpr int GapWidth = 8;
// The up-down control steps between 0 and this value.
constexpr int LargestFontSize = 50;

// A tool button's hint is its own key in a language file; these are the built-in texts.
QToolButton* addButton(QToolBar& bar, const char* name, const char* themeIcon, const char* hint,
                       bool toggles) {
    auto* button = new QToolButton(&bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(toolIcon(themeIcon, name));
    // The hint must be set before attach, because attach copies the current tool tip into the
    // accessible name.
    button->setToolTip(Messages::text(QLatin1String(name), QString::fromUtf8(hint)));
    HintAsAccessibleName::attach(button);
    // The style buttons toggle and show their state; the colour and paragraph buttons are plain
    // commands.
    button->setCheckable(toggles);
    bar.addWidget(button);
    return button;
}

QToolButton* addAlignmentButton(QToolBar& bar, const char* name, const char* themeIcon, const char* hint,
                                int tag) {
    QToolButton* button = addButton(bar, name, themeIcon, hint, true);
    // The tag is stored as a dynamic property, so a handler that gets only the button can still
    // tell the four alignment buttons apart.
    button->setProperty(ParagraphCommands::AlignmentTag, tag);
    return button;
}

void addGap(QToolBar& bar) {
    auto* gap = new QWidget(&bar);
    gap->setFixedWidth(GapWidth);
    bar.addWidget(gap);
}

void buildFontControls(QToolBar& bar, FormatControls& c) {
    c.ComboBox_ListFonts = new QComboBox(&bar);
    c.ComboBox_ListFonts->setObjectName(QStringLiteral("ComboBox_ListFonts"));
    // Not editable, so only a font from the list can be picked.
    c.ComboBox_ListFonts->setEditable(false);
    c.ComboBox_ListFonts->setFixedWidth(FontListWidth);
    bar.addWidget(c.ComboBox_ListFonts);
    bar.addSeparator();
    c.FontSize = new QLineEdit(QStringLiteral("8"), &bar);
    c.FontSize->setObjectName(QStringLiteral("FontSize"));
    // The validator is parented to the field, so it is deleted with the field; it accepts whole
    // numbers from 0 to 999.
    c.FontSize->setValidator(new QIntValidator(0, 999, c.FontSize));
    c.FontSize->setFixedWidth(FontSizeWidth);
    bar.addWidget(c.FontSize);
    // The up-down control gets the size field by reference. It is added after the field, so it
    // sits to the field's right.
    c.UpDownFontSize = new FontSizeUpDown(*c.FontSize, 0, LargestFontSize, &bar);
    c.UpDownFontSize->setObjectName(QStringLiteral("UpDownFontSize"));
    c.UpDownFontSize->setToolTip(QStringLiteral("Размер шрифта"));
    bar.addWidget(c.UpDownFontSize);
}

}  // namespace

void buildCharacterToolBar(QToolBar& bar, FormatControls& c) {
    buildFontControls(bar, c);
    c.BoldFont = addButton(bar, "BoldFont", "format-text-bold", "Жирный", true);
    c.ItalicFont = addButton(bar, "ItalicFont", "format-text-italic", "Курсив", true);
    c.UnderlineFont = addButton(bar, "UnderlineFont", "format-text-underline", "Подчёркнутый", true);
    c.StrikeoutFont = addButton(bar, "StrikeoutFont", "format-text-strikethrough", "Перечеркнутый", true);
    c.SupscriptFont = addButton(bar, "SupscriptFont", "format-text-superscript", "Верхний индекс", true);
    c.SubscriptFont = addButton(bar, "SubscriptFont", "format-text-subscript", "Нижний индекс", true);
    // The gap sets the two colour buttons apart from the style toggles.
    addGap(bar);
    c.FontColorSelect = addButton(bar, "FontColorSelect", "format-text-color", "Цвет шрифта", false);
    c.BackgroundColorFontSelect =
        addButton(bar, "BackgroundColorFontSelect", "format-fill-color", "Цвет фона за шрифтом", false);
}

// Ends with a separator so the view controls that the main layout later adds to the same bar stand
// apart.
void buildParagraphButtons(QToolBar& bar, FormatControls& c) {
    // The tags are passed as given; their values do not follow the left-to-right order of the
    // buttons.
    c.LeftAlignment =
        addAlignmentButton(bar, "LeftAlignment", "format-justify-left", "Выравнивание по левому краю", 0);
    c.CenterAlignment =
        addAlignmentButton(bar, "CenterAlignment", "format-justify-center", "Выравнивание по центру", 2);
    c.RightAlignment =
        addAlignmentButton(bar, "RightAlignment", "format-justify-right", "Выравнивание по правому краю", 1);
    c.JustifyAlignment =
        addAlignmentButton(bar, "JustifyAlignment", "format-justify-fill", "Выравнивание по ширине", 3);
    bar.addSeparator();
    c.Bullets = addButton(bar, "Bullets", "format-list-unordered", "Маркированный список", true);
    c.ArabicNumbers = addButton(bar, "ArabicNumbers", "format-list-ordered", "Нумерованный список", true);
    bar.addSeparator();
    c.ParagraphButton = addButton(bar, "ParagraphButton", "format-paragraph", "Параметры абзаца", false);
    bar.addSeparator();
}

}  // namespace scrivora
