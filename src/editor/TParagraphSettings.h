#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace scrivora {

class ParagraphAttributes;

// The paragraph dialog: alignment, indents, spacing and list of the paragraphs of the editor's
// selection. It reads them when it is first shown and writes them only when it closes with OK.
class TParagraphSettings : public QDialog {
    Q_OBJECT

public:
    TParagraphSettings(ParagraphAttributes& attributes, QWidget* parent = nullptr);

    QGroupBox* RB_Align = nullptr;
    QButtonGroup* RB_AlignItems = nullptr;
    QSpinBox* Spin_Left = nullptr;
    QSpinBox* Spin_Right = nullptr;
    QSpinBox* Spin_First = nullptr;
    QComboBox* Combo_Spc = nullptr;
    QSpinBox* Spin_SpcBef = nullptr;
    QSpinBox* Spin_SpcAft = nullptr;
    QCheckBox* CB_Bullets = nullptr;
    QCheckBox* CB_Numbers = nullptr;
    QCheckBox* CB_LowCaseLetters = nullptr;
    QCheckBox* CB_UpperCaseLetters = nullptr;
    QCheckBox* CB_LowCaseRoman = nullptr;
    QCheckBox* CB_UpperCaseRoman = nullptr;
    QSpinBox* SpinEdit_ListFirstNumber = nullptr;
    QComboBox* ComboBox_NumberingStyle = nullptr;
    QPushButton* Button_OK_ParagraphSettings = nullptr;
    QPushButton* Button_Cancel_ParagraphSettings = nullptr;

    // The alignment choice that leaves each paragraph's own alignment.
    static constexpr int KeepAlignment = 4;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildAlignment();
    QWidget* buildIndents();
    QWidget* buildSpacing();
    QWidget* buildList();
    QWidget* buildButtons();
    QSpinBox* addSpin(const char* name);
    QCheckBox* addListBox(const char* name, const QString& caption);
    void FormActivate();
    void SpinChange(QSpinBox* changed);
    void listBoxChecked(QCheckBox* checked);
    void Button_OK_ParagraphSettingsClick();
    void applyToParagraphs();
    QList<QCheckBox*> listBoxes() const;

    ParagraphAttributes& attributes_;
    bool okClicked_ = false;
    bool filled_ = false;
};

}  // namespace scrivora
