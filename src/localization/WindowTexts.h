#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace scrivora {

// One text that a window takes from the language file: the entry `key` goes to the control named
// `objectName` (the key itself when empty). With `item` set, it goes to that item of a choice list: an
// entry of a combo box, or the item-th button of a group box such as a radio group. A key naming the
// window itself sets its caption.
struct LocalizedText {
    QString key;
    QString objectName = QString();
    int item = -1;
};

// While a language is active, gives each listed control the text of its key, in the order listed,
// whether or not the file holds the key (a missing key is an empty text). Without a language the window
// keeps its designed texts. Every window but the main window and the about box takes its texts this way,
// on creation.
void localizeWindow(QWidget& window, const QList<LocalizedText>& texts);

// The texts of each window, in the order they are applied.
QList<LocalizedText> searchFormTexts();
QList<LocalizedText> dialogSettingsTexts();
QList<LocalizedText> printerFormTexts();
QList<LocalizedText> paragraphSettingsTexts();

}  // namespace scrivora
