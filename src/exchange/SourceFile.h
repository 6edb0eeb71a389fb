#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

namespace scrivora {

// The whole of an imported file; throws ImportFailure (Unreadable) naming it.
QByteArray readSourceFile(const QString& file);

// `file` parsed as XML into `dom`; throws ImportFailure (Unreadable, or Damaged with the parser's
// reason and place) naming it.
void parseSourceXml(const QString& file, pugi::xml_document& dom, unsigned options = pugi::parse_default);

}  // namespace scrivora
