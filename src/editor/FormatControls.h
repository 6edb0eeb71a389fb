#pragma once

class QComboBox;
class QLineEdit;
class QToolButton;

namespace scrivora {

class FontSizeUpDown;

// The formatting controls of the second and third tool bars: what the formatting commands press and
// read, and what follows the text at the caret.
struct FormatControls {
    QComboBox* ComboBox_ListFonts = nullptr;
    QLineEdit* FontSize = nullptr;
    FontSizeUpDown* UpDownFontSize = nullptr;
    QToolButton* BoldFont = nullptr;
    QToolButton* ItalicFont = nullptr;
    QToolButton* UnderlineFont = nullptr;
    QToolButton* StrikeoutFont = nullptr;
    QToolButton* SupscriptFont = nullptr;
    QToolButton* SubscriptFont = nullptr;
    QToolButton* FontColorSelect = nullptr;
    QToolButton* BackgroundColorFontSelect = nullptr;

    QToolButton* LeftAlignment = nullptr;
    QToolButton* CenterAlignment = nullptr;
    QToolButton* RightAlignment = nullptr;
    QToolButton* JustifyAlignment = nullptr;
    QToolButton* Bullets = nullptr;
    QToolButton* ArabicNumbers = nullptr;
    QToolButton* ParagraphButton = nullptr;
};

}  // namespace scrivora
