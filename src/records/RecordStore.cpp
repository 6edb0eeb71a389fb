/*
 * Writes a record's text through the document model's changeElement as a named history step, and
 * writes the current time into its date attribute within the same change. StoreRecordContent also
 * checks the element and sets or removes the crypt attribute; storeText writes only the text and
 * the date.
 */
#include "records/RecordStore.h"

#include "dialogs/UserDialogs.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "localization/Messages.h"
#include "model/DocumentModel.h"

#include <QDateTime>

namespace scrivora {

namespace {

void writeText(XmlDocument& document, pugi::xml_node element, const QString& content) {
    setContentInXMLData(document, element, content);
    SetAttributeInXMLData(document, element, QStringLiteral("date"), dateText(QDateTime::currentDateTime()));
}

}  // namespace

bool RecordStore::StoreRecordContent(pugi::xml_node element, const QString& content, bool encrypted) {
    // A null element is refused silently, without the message that other non-record elements get.
    if (!element) return false;
    if (!isRecordElement(element)) {
        dialogs_.showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0011")));
        return false;
    }
    XmlDocument& document = model_.xml();
    model_.changeElement(element, [&](pugi::xml_node record) {
        writeText(document, record, content);
        SetAttributeInXMLData(document, record, QStringLiteral("crypt"),
                              encrypted ? QStringLiteral("true") : DeleteAttributeMarker);
    }, QStringLiteral("sStepRecordEncryption"));
    return true;
}

void RecordStore::storeText(pugi::xml_node element, const QString& content) {
    XmlDocument& document = model_.xml();
    model_.changeElement(
        element, [&](pugi::xml_node record) { writeText(document, record, content); }, QStringLiteral("sStepRecordText"));
}

}  // namespace scrivora
