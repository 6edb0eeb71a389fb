#include "records/RecordSwitcher.h"

#include "window/DocumentState.h"
#include "window/EditorLock.h"
#include "window/MainFormWidgets.h"
#include "window/PanelStatusBar.h"
#include "encryption/RecordSeal.h"
#include "crypto/ScopedWipe.h"
#include "dialogs/BusyIndicator.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/RecordText.h"
#include "editor/EditorZoom.h"
#include "editor/RecordEditor.h"
#include "records/RecordStatusPanels.h"
#include "records/RecordStore.h"
#include "records/RecordTags.h"
#include "records/RecordTree.h"
#include "records/TreeNode.h"
#include "records/TagPanel.h"

namespace scrivora {

bool RecordSwitcher::CommitCurrentRecord(bool allowChange) {
    const RecordEditor& editor = *widgets_.RichEdit_Content;
    if (!document_.isOpen() || editor.isReadOnly() || !document_.currentNode) return true;
    const pugi::xml_node element = document_.currentNode->element();
    RecordTags(document_.model, *widgets_.PanelTags).WriteTagsInRecord(element);
    if (!element || !isRecordElement(element)) return true;
    const QByteArray rtfText = editor.recordBytes();
    const QString digest = RecordEditor::digestOf(rtfText);
    const bool edited = !document_.contentDigest.isEmpty() && digest != document_.contentDigest;
    if (allowChange && !edited) return true;
    return storeEditorText(element, rtfText, digest);
}

// An encrypted record is stored encrypted again; without its password it is not stored at all.
bool RecordSwitcher::storeEditorText(pugi::xml_node element, const QByteArray& rtfText,
                                     const QString& digest) {
    const std::optional<QString> sealed =
        RecordSeal(document_, dialogs_, widgets_).SealRecordText(element, rtfText);
    if (!sealed) return false;
    RecordStore(document_.model, dialogs_).storeText(element, *sealed);
    document_.contentDigest = digest;
    return true;
}

bool RecordSwitcher::storeBeforeReadOnly() {
    TreeNode shown = document_.currentNode;
    if (shown && shown->element().attribute("crypt") && document_.recordPassword.isEmpty()) return true;
    return CommitCurrentRecord(true);
}

void RecordSwitcher::ShowSelectedRecord() {
    if (!document_.isOpen()) return;
    TreeNode selected = widgets_.TreeView1->selectedNode();
    // Clicking the shown record in editing mode stores it before it is shown again.
    if (!widgets_.RichEdit_Content->isReadOnly() && selected && selected == document_.currentNode &&
        !CommitCurrentRecord(false))
        return;
    if (selected && selected->element()) showRecord(selected);
}

void RecordSwitcher::showRecord(TreeNode node) {
    RecordEditor& editor = *widgets_.RichEdit_Content;
    document_.recordPassword.clear();
    editor.clear();
    setRecordShown(true, isRecordElement(node->element()));
    // A deciphered record's text lives on only in the editor.
    QByteArray text = shownText(node->element());
    loadIntoEditor(text);
    ScopedWipe::release(text);
    EditorZoom(*widgets_.ZoomViewRTF, editor).ZoomViewRTFCloseUp();
    // Read from the top: the caret, and what a zoomed record shows first, is the start of the text.
    editor.showFromStart();
    document_.contentDigest = editor.contentDigest();
    document_.currentNode = node;
    showRecordDetails(node->element());
    lockEditor(widgets_);
}

void RecordSwitcher::showNoRecord() {
    widgets_.RichEdit_Content->clear();
    setRecordShown(false, false);
    for (auto panel :
         {PanelStatusBar::CaretPanel, PanelStatusBar::DatePanel, PanelStatusBar::RecordKindPanel})
        widgets_.StatusBar1->setPanelText(panel, QString());
}

// A container's text is never stored, so its editor takes no typing; its tags are edited as a record's.
void RecordSwitcher::setRecordShown(bool shown, bool holdsText) {
    widgets_.RichEdit_Content->setEnabled(holdsText);
    widgets_.PanelTags->setFieldsEnabled(shown);
}

// The stored text; an encrypted one is deciphered once its password is given.
QByteArray RecordSwitcher::shownText(pugi::xml_node element) {
    const QByteArray stored = recordBytes(FindContentInXMLData(document_.XMLData, element));
    if (isRecordElement(element))
        RecordStatusPanels(*widgets_.StatusBar1).showKind(false);
    else
        widgets_.StatusBar1->setPanelText(PanelStatusBar::RecordKindPanel, QString());
    if (!isEncryptedRecord(element)) return stored;
    return RecordSeal(document_, dialogs_, widgets_).RevealRecordText(stored);
}

// A large record takes a moment to lay out; the wait cursor says so.
void RecordSwitcher::loadIntoEditor(const QByteArray& text) {
    RecordEditor& editor = *widgets_.RichEdit_Content;
    BusyIndicator busy(&editor);
    editor.setRecordBytes(text);
}

void RecordSwitcher::showRecordDetails(pugi::xml_node element) {
    RecordStatusPanels panels(*widgets_.StatusBar1);
    panels.clearCaretPosition();
    panels.showDate(FindAttributesInXMLData(document_.XMLData, element, QStringLiteral("date")));
    RecordTags(document_.model, *widgets_.PanelTags).ReadTagsInRecord(element);
}

}  // namespace scrivora
