/*
 * Finds the records whose stored text holds the quoted link address of one uid, matched byte for
 * byte, and returns their positions in the order given.
 */
#include "search/LinkingRecords.h"

#include "document/RecordLink.h"

#include <string_view>

namespace scrivora {

LinkingRecords::LinkingRecords(const QString& uid) : needle_('"' + RecordLink::url(uid).toUtf8() + '"') {}

std::vector<int> LinkingRecords::find(const std::vector<DocumentNode>& nodes) const {
    std::vector<int> found;
    for (size_t index = 0; index < nodes.size(); ++index)
        if (nodes[index].isRecord && linksFrom(nodes[index].element))
            found.push_back(static_cast<int>(index));
    return found;
}

bool LinkingRecords::linksFrom(pugi::xml_node element) const {
    if (isEncryptedRecord(element)) return false;
    // The stored text is the element's first child; pugixml gives an empty value when there is
    // none, so such a record never matches.
    const std::string_view text(element.first_child().value());
    return text.find(std::string_view(needle_.constData(), static_cast<size_t>(needle_.size()))) !=
           std::string_view::npos;
}

}  // namespace scrivora
