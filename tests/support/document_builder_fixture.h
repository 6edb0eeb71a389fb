#pragma once

#include <QByteArray>

namespace scrivora::testing {

// A large, realistic document: `records` records of about 4 KB of rich-edit-style RTF each (Cyrillic
// and Latin text, formatting, a table now and then), nested three levels deep, some with tags.
QByteArray generateDocumentXml(int records, unsigned seed = 42);

}  // namespace scrivora::testing
