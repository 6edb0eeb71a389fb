#include "records/RecordSwitcher.h"

#include "app/TMainForm.h"
#include "crypto/RecordSeal.h"
#include "dialogs/BusyIndicator.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "records/RecordStatusPanels.h"
#include "records/RecordStore.h"
#include "records/RecordTags.h"
#include "records/RecordTree.h"
#include "records/RecordTreeItem.h"

namespace scrivora {

void RecordSwitcher::CommitCurrentRecord(bool allowChange) {
    DocumentState& document = form_.document();
    const RecordEditor& editor = *form_.widgets().RichEdit_Content;
    if (!document.isOpen() || editor.isReadOnly() || !document.currentNode) return;
    const pugi::xml_node element = document.currentNode->element();
    RecordTags(document.XMLData, *form_.widgets().PanelTags).WriteTagsInRecord(element);
    if (!element || !isRecordElement(element)) return;
    const QByteArray rtfText = editor.recordBytes();
    const QString digest = RecordEditor::digestOf(rtfText);
    const bool edited = !document.contentDigest.isEmpty() && digest != document.contentDigest;
    if (allowChange && !edited) return;
    storeEditorText(element, rtfText, digest);
}

// An encrypted record is stored encrypted again; without its password it is not stored at all.
void RecordSwitcher::storeEditorText(pugi::xml_node element, const QByteArray& rtfText,
                                     const QString& digest) {
    DocumentState& document = form_.document();
    const std::optional<QString> sealed = RecordSeal(form_).SealRecordText(element, rtfText);
    if (!sealed) return;
    RecordStore(document.XMLData, form_.dialogs()).storeText(element, *sealed);
    document.contentDigest = digest;
}

void RecordSwitcher::ShowSelectedRecord() {
    DocumentState& document = form_.document();
    const MainFormWidgets& widgets = form_.widgets();
    if (!document.isOpen()) return;
    RecordTreeItem* selected = widgets.TreeView1->selectedNode();
    // Clicking the shown record in editing mode stores it before it is shown again.
    if (!widgets.RichEdit_Content->isReadOnly() && selected && selected == document.currentNode)
        CommitCurrentRecord(false);
    if (!selected || !selected->element()) return;

    document.recordPassword.clear();
    widgets.RichEdit_Content->clear();
    loadIntoEditor(shownText(selected->element()));
    form_.ZoomViewRTFCloseUp();
    document.contentDigest = widgets.RichEdit_Content->contentDigest();
    document.currentNode = selected;
    showRecordDetails(selected->element());
    if (!widgets.RichEdit_Content->isReadOnly()) form_.mnu_LockClick();
}

// The stored text; an encrypted one is deciphered once its password is given.
QByteArray RecordSwitcher::shownText(pugi::xml_node element) {
    const DocumentState& document = form_.document();
    const QByteArray stored = recordBytes(FindContentInXMLData(document.XMLData, element));
    RecordStatusPanels(*form_.widgets().StatusBar1).showKind(false);
    if (!isEncryptedRecord(element)) return stored;
    return RecordSeal(form_).RevealRecordText(stored);
}

// A large record takes a moment to lay out; the wait cursor says so.
void RecordSwitcher::loadIntoEditor(const QByteArray& text) {
    RecordEditor& editor = *form_.widgets().RichEdit_Content;
    BusyIndicator busy(&editor);
    editor.setRecordBytes(text);
}

void RecordSwitcher::showRecordDetails(pugi::xml_node element) {
    DocumentState& document = form_.document();
    RecordStatusPanels panels(*form_.widgets().StatusBar1);
    panels.clearCaretPosition();
    panels.showDate(FindAttributesInXMLData(document.XMLData, element, QStringLiteral("date")));
    RecordTags(document.XMLData, *form_.widgets().PanelTags).ReadTagsInRecord(element);
}

}  // namespace scrivora
