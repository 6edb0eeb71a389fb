#include "records/RecordTags.h"

#include "document/NodeAccess.h"
#include "model/DocumentModel.h"
#include "records/TagPanel.h"

#include <QLineEdit>

namespace scrivora {

namespace {

QString tagAttribute(int number) {
    return QStringLiteral("tag%1").arg(number);
}

// Blanks here are every character up to the space, as the stored tags have always been trimmed; a
// no-break space is part of a tag.
bool isBlank(QChar c) {
    return c.unicode() <= u' ';
}

}  // namespace

void RecordTags::ReadTagsInRecord(pugi::xml_node element) {
    if (!element) return;
    for (int number = 1; number <= TagPanel::TagCount; ++number) {
        const QString value = FindAttributesInXMLData(model_.xml(), element, tagAttribute(number));
        panel_.field(number)->setText(value == NoDataMarker ? QString() : value);
    }
}

void RecordTags::WriteTagsInRecord(pugi::xml_node element) {
    if (!element) return;
    model_.changeElement(element, [this](pugi::xml_node record) {
        for (int number = 1; number <= TagPanel::TagCount; ++number) {
            const QString tag = trimmedTag(panel_.field(number)->text());
            if (!tag.isEmpty()) SetAttributeInXMLData(model_.xml(), record, tagAttribute(number), tag);
        }
    }, QStringLiteral("sStepTags"));
}

QString RecordTags::trimmedTag(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isBlank(text.at(first))) ++first;
    while (end > first && isBlank(text.at(end - 1))) --end;
    return text.mid(first, end - first);
}

}  // namespace scrivora
