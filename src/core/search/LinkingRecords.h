#pragma once

#include "document/NodeList.h"

#include <QString>

#include <vector>

namespace scrivora {

// The records whose text links to the record with a given uid. A link is an RTF field whose
// instruction names its target in quotes, so the stored text is searched as it is, without reading
// the RTF: every record of a large document is looked at. An encrypted record's text cannot be read
// and it is never counted.
class LinkingRecords {
public:
    explicit LinkingRecords(const QString& uid);

    // The positions in `nodes` of the records that link to the uid, in that order.
    std::vector<int> find(const std::vector<DocumentNode>& nodes) const;
    bool linksFrom(pugi::xml_node element) const;

private:
    QByteArray needle_;  // the quoted address, as the field instruction holds it
};

}  // namespace scrivora
