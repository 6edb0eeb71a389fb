#pragma once

#include "document/XmlDocument.h"
#include "merge/NodeChange.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace scrivora::testing {

// A checked document whose `helpcontents` holds `body` and has the attributes `rootAttributes`.
std::unique_ptr<XmlDocument> documentOf(const QByteArray& body, const QByteArray& rootAttributes = {});
// The XML text such a document saves as.
QByteArray xmlTextOf(const QByteArray& body);

// The changes as "title:what,what" separated by spaces, each named by its node's title after the change
// (before it, for a deleted node); what: added, deleted, renamed, moved, text, tags, attributes, conflict,
// kept, unpaired, order.
QString describeChanges(const std::vector<NodeChange>& changes);

}  // namespace scrivora::testing
