/*
 * Applies language-file texts to a window's controls and lists, for each window, which keys go
 * where. localizeWindow reads each entry's text from Messages and finds the target by object name.
 * It hands list items to setItemText and other controls to setControlText. plainKeys, numberedKeys
 * and choiceItems turn key lists into LocalizedText entries, which the per-window lists are built
 * from.
 */
#include "localization/WindowTexts.h"

#include "localization/Messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace scrivora {

namespace {

// An item past the end is skipped silently. For a group box, the item-th button is counted in
// findChildren order, which is recursive by default and so includes buttons nested at any depth.
void setItemText(QObject* target, int item, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        if (item < combo->count()) combo->setItemText(item, text);
    } else if (auto* group = qobject_cast<QGroupBox*>(target)) {
        const QList<QAbstractButton*> buttons = group->findChildren<QAbstractButton*>();
        if (item < buttons.size()) buttons.at(item)->setText(text);
    }
}

// Only the first matching kind is set, and a target of any other type keeps its text.
// QAbstractButton is tested first, so check boxes and radio buttons take setText.
void setControlText(QObject* target, const QString& text) {
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(target))
        group->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(target))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(target))
        action->setText(text);
}

// With objectName left empty, each key also names the control it goes to.
QList<LocalizedText> plainKeys(const QStringList& keys) {
    QList<LocalizedText> texts;
    for (const QString& key : keys) texts.append({key});
    return texts;
}

// Both ends are included: ("Label%1_ParagraphSettings", 1, 8) gives Label1_ParagraphSettings
// through Label8_ParagraphSettings.
QList<LocalizedText> numberedKeys(const QString& pattern, int first, int last) {
    QList<LocalizedText> texts;
    for (int n = first; n <= last; ++n) texts.append({pattern.arg(n)});
    return texts;
}

// The item-th key goes to entry item of the control named `list`, so the order of `keys` must
// match the order of that control's entries.
QList<LocalizedText> choiceItems(const QString& list, const QStringList& keys) {
    QList<LocalizedText> texts;
    for (int item = 0; item < keys.size(); ++item) texts.append({keys.at(item), list, item});
    return texts;
}

}  // namespace

void localizeWindow(QWidget& window, const QList<LocalizedText>& texts) {
    // Returns before any lookup, so without a language no control is touched.
    if (!Messages::isLanguageActive()) return;
    for (const LocalizedText& entry : texts) {
        const QString text = Messages::text(entry.key);
        const QString name = entry.objectName.isEmpty() ? entry.key : entry.objectName;
        // A name equal to the window's own object name sets the caption, not a child's text.
        if (name == window.objectName()) {
            window.setWindowTitle(text);
            continue;
        }
        // A name that matches no descendant is passed over, so an entry for a control this window
        // lacks has no effect.
        QObject* target = window.findChild<QObject*>(name);
        if (!target) continue;
        if (entry.item >= 0)
            setItemText(target, entry.item, text);
        else
            setControlText(target, text);
    }
}

QList<LocalizedText> searchFormTexts() {
    return plainKeys({QStringLiteral("SearchForm"), QStringLiteral("SearchInTitle_CheckBox"),
                      QStringLiteral("SearchInText_CheckBox"), QStringLiteral("SearchInTags_CheckBox"),
                      QStringLiteral("SearchButton"), QStringLiteral("WholeWord_CheckBox"),
                      QStringLiteral("MatchCase_CheckBox"), QStringLiteral("RegularExpression_CheckBox")});
}

// The theme combo's label comes before its three choices, which fill entries 0 to 2 of
// ComboBox_Theme.
QList<LocalizedText> dialogSettingsTexts() {
    return plainKeys({QStringLiteral("DialogSettings"), QStringLiteral("Label_FontName"),
                      QStringLiteral("Label_FontSize"), QStringLiteral("Label_Language"),
                      QStringLiteral("CheckBox_Language"), QStringLiteral("CheckBox_RegFileType"),
                      QStringLiteral("CheckBox_ReopenLastDocument"), QStringLiteral("GroupBox_Safety"),
                      QStringLiteral("CheckBox_RecoveryCopies"), QStringLiteral("Label_RecoveryInterval"),
                      QStringLiteral("Label_BackupsKeepLast"), QStringLiteral("Label_BackupsKeepDays"),
                      QStringLiteral("SaveButton_Settings"), QStringLiteral("CancelButton_Settings")}) +
           QList<LocalizedText>{{QStringLiteral("Label_Theme")}} +
           choiceItems(QStringLiteral("ComboBox_Theme"),
                       {QStringLiteral("ComboBox_Theme_1"), QStringLiteral("ComboBox_Theme_2"),
                        QStringLiteral("ComboBox_Theme_3")});
}

// The preview window's caption has a key of its own, not its name.
QList<LocalizedText> printerFormTexts() {
    return {{QStringLiteral("PrinterDocs"), QStringLiteral("PrinterForm")},
            {QStringLiteral("PrintStartButton")},
            {QStringLiteral("PrintParametersButton")}};
}

// The alignment choices share their keys with the main window's alignment buttons; the list item takes
// the first entry of the key, whichever selector it has.
QList<LocalizedText> paragraphSettingsTexts() {
    QList<LocalizedText> texts{{QStringLiteral("ParagraphSettings")}};
    // RB_Align is listed twice. The plain entry sets the title if RB_Align is a group box, since
    // setControlText has no combo-box case. The choiceItems entry gives its five items the
    // alignment keys, the fifth being RB_Align_Item_4.
    texts << numberedKeys(QStringLiteral("Label%1_ParagraphSettings"), 1, 8)
          << LocalizedText{QStringLiteral("Button_Cancel_ParagraphSettings")}
          << numberedKeys(QStringLiteral("GroupBox%1_ParagraphSettings"), 1, 3)
          << LocalizedText{QStringLiteral("RB_Align")}
          << choiceItems(QStringLiteral("RB_Align"),
                         {QStringLiteral("LeftAlignment"), QStringLiteral("CenterAlignment"),
                          QStringLiteral("RightAlignment"), QStringLiteral("JustifyAlignment"),
                          QStringLiteral("RB_Align_Item_4")})
          << plainKeys({QStringLiteral("CB_Bullets"), QStringLiteral("CB_Numbers"),
                        QStringLiteral("CB_LowCaseLetters"), QStringLiteral("CB_UpperCaseLetters"),
                        QStringLiteral("CB_LowCaseRoman"), QStringLiteral("CB_UpperCaseRoman")})
          << choiceItems(QStringLiteral("Combo_Spc"),
                         {QStringLiteral("Combo_Spc_1"), QStringLiteral("Combo_Spc_2"),
                          QStringLiteral("Combo_Spc_3")})
          << choiceItems(
                 QStringLiteral("ComboBox_NumberingStyle"),
                 {QStringLiteral("ComboBox_NumberingStyle_1"), QStringLiteral("ComboBox_NumberingStyle_2"),
                  QStringLiteral("ComboBox_NumberingStyle_3"), QStringLiteral("ComboBox_NumberingStyle_4")});
    return texts;
}

}  // namespace scrivora
