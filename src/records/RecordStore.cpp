#include "records/RecordStore.h"

#include "dialogs/UserDialogs.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "localization/Messages.h"

#include <QDateTime>

namespace scrivora {

bool RecordStore::StoreRecordContent(pugi::xml_node element, const QString& content, bool encrypted) {
    if (!element) return false;
    if (!isRecordElement(element)) {
        dialogs_.showMessage(MessageKind::Plain, Messages::text(QStringLiteral("string0011")));
        return false;
    }
    storeText(element, content);
    SetAttributeInXMLData(document_, element, QStringLiteral("crypt"),
                          encrypted ? QStringLiteral("true") : DeleteAttributeMarker);
    return true;
}

void RecordStore::storeText(pugi::xml_node element, const QString& content) {
    setContentInXMLData(document_, element, content);
    SetAttributeInXMLData(document_, element, QStringLiteral("date"), dateText(QDateTime::currentDateTime()));
}

}  // namespace scrivora
