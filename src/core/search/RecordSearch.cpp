#include "search/RecordSearch.h"

#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "rtf/RtfPlainText.h"

namespace scrivora {

namespace {

constexpr int TagCount = 8;

bool isBlankOrControl(QChar ch) {
    return ch.unicode() <= 32;
}

}  // namespace

QString RecordSearch::normalizedSearchText(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlankOrControl(text.at(start))) ++start;
    while (end > start && isBlankOrControl(text.at(end - 1))) --end;
    return text.mid(start, end - start).toLower();
}

std::vector<int> RecordSearch::find(const std::vector<DocumentNode>& nodes, const QString& searchText) const {
    std::vector<int> found;
    const QString query = normalizedSearchText(searchText);
    if (query.isEmpty() || !document_.isActive()) return found;
    for (size_t index = 0; index < nodes.size(); ++index)
        if (matches(nodes[index], query)) found.push_back(static_cast<int>(index));
    return found;
}

bool RecordSearch::matches(const DocumentNode& node, const QString& query) const {
    if (fields_.title && node.title.toLower().contains(query)) return true;
    if (fields_.text && recordText(node).contains(query)) return true;
    return fields_.tags && tagText(node).contains(query);
}

// Only records hold text; a container's first child is, at most, the text the XML happened to keep.
QString RecordSearch::recordText(const DocumentNode& node) const {
    if (!node.isRecord) return {};
    if (FindAttributesInXMLData(document_, node.element, QStringLiteral("crypt")) == QLatin1String("true"))
        return {};
    return rtf::plainText(recordBytes(FindContentInXMLData(document_, node.element))).toLower();
}

QString RecordSearch::tagText(const DocumentNode& node) const {
    QStringList tags;
    for (int number = 1; number <= TagCount; ++number) {
        const QString value =
            FindAttributesInXMLData(document_, node.element, QStringLiteral("tag%1").arg(number));
        tags << (value == NoDataMarker ? QString() : value.toLower());
    }
    return tags.join(QLatin1Char(' '));
}

}  // namespace scrivora
