#pragma once

#include <QFrame>

#include <array>

class QLineEdit;
class QPushButton;

namespace scrivora {

// The strip of eight tag fields above the record editor; field N edits the attribute `tagN` of the
// shown record. Hidden at start.
class TagPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int TagCount = 8;

    explicit TagPanel(QWidget* parent = nullptr);

    // Field `number` counts from 1, as the attribute names do.
    QLineEdit* field(int number) const { return fields_.at(static_cast<std::size_t>(number - 1)); }
    QPushButton* hideButton() const { return HidePanelTags_; }
    // The fields take typing only while a record is shown; without one they are emptied, so that
    // no tag of a record that is gone stays in view.
    void setFieldsEnabled(bool enabled);

protected:
    // The fields' placeholders and hints come from the texts in force when the panel is first shown:
    // it is made before the language file is read.
    void showEvent(QShowEvent* event) override;

private:
    void addFields();
    void addHideButton();

    std::array<QLineEdit*, TagCount> fields_{};
    QPushButton* HidePanelTags_ = nullptr;
};

}  // namespace scrivora
