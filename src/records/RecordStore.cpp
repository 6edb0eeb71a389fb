#include "records/RecordStore.h"

#include "dialogs/UserDialogs.h"
#include "document/DocumentFile.h"
#include "document/NodeAccess.h"
#include "localization/Messages.h"

#include <QDateTime>

#include <cstring>

namespace scrivora {

bool RecordStore::StoreRecordContent(pugi::xml_node element, const QString& content, bool encrypted) {
    if (!element) return false;
    if (!isRecord(element)) {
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

bool RecordStore::isRecord(pugi::xml_node element) {
    return std::strcmp(element.name(), "item") == 0;
}

}  // namespace scrivora
