#include "records/RecordSwitcher.h"

#include "app/PanelStatusBar.h"
#include "app/TMainForm.h"
#include "dialogs/BusyIndicator.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"
#include "records/RecordTree.h"
#include "records/RecordTreeItem.h"

#include <QDateTime>

namespace scrivora {

namespace {

QByteArray lockedRecordNotice() {
    return recordBytes(Messages::text(QStringLiteral("string0041")) + QStringLiteral("\n\r") +
                       Messages::text(QStringLiteral("string0042")));
}

}  // namespace

void RecordSwitcher::CommitCurrentRecord(bool allowChange) {
    DocumentState& document = form_.document();
    const RecordEditor& editor = *form_.widgets().RichEdit_Content;
    if (!document.isOpen() || editor.isReadOnly() || !document.currentNode) return;
    const QString digest = editor.contentDigest();
    const bool edited = !document.contentDigest.isEmpty() && digest != document.contentDigest;
    if (allowChange && !edited) return;
    if (!document.currentNode->isRecord()) return;
    const pugi::xml_node element = document.currentNode->element();
    // No password was given for an encrypted record here, so its text must not be replaced.
    if (element.attribute("crypt")) {
        form_.dialogs().showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0038")));
        return;
    }
    setContentInXMLData(document.XMLData, element, storedRecordText(editor.recordBytes()));
    SetAttributeInXMLData(document.XMLData, element, QStringLiteral("date"),
                          dateText(QDateTime::currentDateTime()));
    document.contentDigest = digest;
}

void RecordSwitcher::ShowSelectedRecord() {
    DocumentState& document = form_.document();
    const MainFormWidgets& widgets = form_.widgets();
    if (!document.isOpen()) return;
    RecordTreeItem* selected = widgets.TreeView1->selectedNode();
    if (!widgets.RichEdit_Content->isReadOnly() && selected && selected == document.currentNode)
        CommitCurrentRecord(false);
    if (!selected || !selected->element()) return;

    document.recordPassword.clear();
    widgets.RichEdit_Content->clear();
    const QByteArray text = shownText(selected->element());
    {
        BusyIndicator busy(widgets.RichEdit_Content);
        widgets.RichEdit_Content->setRecordBytes(text);
    }
    form_.ZoomViewRTFCloseUp();
    document.contentDigest = widgets.RichEdit_Content->contentDigest();
    document.currentNode = selected;
    widgets.StatusBar1->setPanelText(PanelStatusBar::CaretPanel, QString());
    showRecordDate(selected->element());
    if (!widgets.RichEdit_Content->isReadOnly()) form_.mnu_LockClick();
}

// The stored text; an encrypted record shows a notice until its password is asked for.
QByteArray RecordSwitcher::shownText(pugi::xml_node element) {
    const DocumentState& document = form_.document();
    PanelStatusBar& statusBar = *form_.widgets().StatusBar1;
    const QByteArray stored = recordBytes(FindContentInXMLData(document.XMLData, element));
    statusBar.setPanelText(PanelStatusBar::RecordKindPanel, Messages::text(QStringLiteral("string0033")));
    if (FindAttributesInXMLData(document.XMLData, element, QStringLiteral("crypt")) !=
            QStringLiteral("true") ||
        stored.isEmpty())
        return stored;
    statusBar.setPanelText(PanelStatusBar::RecordKindPanel, Messages::text(QStringLiteral("string0026")));
    return lockedRecordNotice();
}

void RecordSwitcher::showRecordDate(pugi::xml_node element) {
    const QString date = FindAttributesInXMLData(form_.document().XMLData, element, QStringLiteral("date"));
    const QString shown = date == NoDataMarker ? Messages::text(QStringLiteral("string0074")) : date;
    form_.widgets().StatusBar1->setPanelText(
        PanelStatusBar::DatePanel,
        Messages::text(QStringLiteral("AttributesInfo")).replace(QStringLiteral("%s"), shown));
}

}  // namespace scrivora
