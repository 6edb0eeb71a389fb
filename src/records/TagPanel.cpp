/*
 * Builds the tag strip: eight line edits laid out left to right at fixed pixel positions, then a
 * hide button placed just after the last one. All fields share one background, and each field has
 * its own text colour. The constructor makes every child and then hides the frame. The placeholder
 * and hint texts are not set at construction but on each show, so they follow whatever texts are
 * loaded by then.
 */
#include "records/TagPanel.h"

#include "localization/Messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace scrivora {

namespace {

// Field i starts at FieldLeft + i * FieldStep. With a width of 70 and a step of 75 the fields
// stand 5 px apart: field 1 sits at x 5 and field 8 at x 530.
constexpr int PanelHeight = 30;
constexpr int FieldLeft = 5;
constexpr int FieldStep = 75;
constexpr int FieldTop = 4;
constexpr int FieldWidth = 70;
constexpr int FieldHeight = 21;
constexpr int HideButtonWidth = 75;

// The desktop's "sky blue", and one text colour per field so that tags are told apart at a glance.
const QColor FieldBackground(0xA6, 0xCA, 0xF0);
// Indexed from 0 by field position. The array length is tied to TagCount, so a new count needs a
// colour list of the same length.
const std::array<QColor, TagPanel::TagCount> FieldTextColours{
    QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x80, 0x80, 0x00),
    QColor(0x80, 0x00, 0x80), QColor(0x00, 0x00, 0xFF), QColor(0x80, 0x00, 0x00), QColor(0x00, 0x00, 0x80)};

}  // namespace

TagPanel::TagPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelTags"));
    // A lowered outer edge around a raised inner one: an etched groove.
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setFixedHeight(PanelHeight);
    addFields();
    addHideButton();
    hide();
}

void TagPanel::addFields() {
    for (int i = 0; i < TagCount; ++i) {
        auto* field = new QLineEdit(this);
        // Object names count from 1, as field(number) does: EditTag1 up to EditTag8.
        field->setObjectName(QStringLiteral("EditTag%1").arg(i + 1));
        field->setGeometry(FieldLeft + i * FieldStep, FieldTop, FieldWidth, FieldHeight);
        // Copies the field's own palette and replaces only the base and text roles, so every other
        // role keeps the style's value.
        QPalette colours = field->palette();
        colours.setColor(QPalette::Base, FieldBackground);
        colours.setColor(QPalette::Text, FieldTextColours.at(static_cast<std::size_t>(i)));
        field->setPalette(colours);
        fields_.at(static_cast<std::size_t>(i)) = field;
    }
}

void TagPanel::showEvent(QShowEvent* event) {
    // Runs on every show, not only the first, so the texts are fetched again each time. The
    // placeholder's %1 takes the 1-based field number.
    for (int number = 1; number <= TagCount; ++number) {
        field(number)->setPlaceholderText(Messages::text(QStringLiteral("sTagPlaceholder")).arg(number));
        field(number)->setToolTip(Messages::text(QStringLiteral("sTagHint")));
    }
    QFrame::showEvent(event);
}

void TagPanel::setFieldsEnabled(bool enabled) {
    for (QLineEdit* field : fields_) {
        // Fields are emptied before they are disabled, and only when disabling. Enabling leaves
        // their contents as they are.
        if (!enabled) field->clear();
        field->setEnabled(enabled);
    }
}

void TagPanel::addHideButton() {
    HidePanelTags_ = new QPushButton(QStringLiteral("Скрыть"), this);
    HidePanelTags_->setObjectName(QStringLiteral("HidePanelTags"));
    // Starts where a ninth field would: x = 5 + 8 * 75 = 605. It is one pixel higher and two
    // pixels taller than the fields, so it reaches a pixel past them at top and bottom.
    HidePanelTags_->setGeometry(FieldLeft + TagCount * FieldStep, FieldTop - 1, HideButtonWidth,
                                FieldHeight + 2);
}

}  // namespace scrivora
