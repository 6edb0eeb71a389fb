#pragma once

#include <QTextCharFormat>

namespace scrivora {

class RecordEditor;
class UserDialogs;
struct FormatControls;

// The character formatting commands of the tool bar and the Format menu. They change the formatting
// target: the selection when one character or more is selected; with nothing selected, the format
// that the next characters typed at the caret take, so that no existing text changes. Each does
// nothing while the editor is read-only; a toggle button then only shows its own pressed look.
class CharacterFormatCommands {
public:
    CharacterFormatCommands(RecordEditor& editor, const FormatControls& controls, UserDialogs& dialogs);

    // The format of the formatting target.
    QTextCharFormat FormatTarget() const;

    void ComboBox_ListFontsClick(const QString& fontName);
    // Only with a selection: the number the spinner now shows becomes the selection's size.
    void UpDownFontSizeClick();
    void BoldFontClick();
    void ItalicFontClick();
    void UnderlineFontClick();
    void StrikeoutFontClick();
    // These two follow the text's position, not the button's pressed look.
    void SupscriptFontClick();
    void SubscriptFontClick();
    void FontColorSelectClick();
    void BackgroundColorFontSelectClick();
    // Name, size, colour and style set from the font dialog; position and background stay.
    void mnu_FontClick();

private:
    void changeTarget(const QTextCharFormat& change);
    void toggleVerticalPosition(QTextCharFormat::VerticalAlignment position);
    template <typename Apply>
    void changeColor(Apply apply);

    RecordEditor& editor_;
    const FormatControls& controls_;
    UserDialogs& dialogs_;
};

}  // namespace scrivora
