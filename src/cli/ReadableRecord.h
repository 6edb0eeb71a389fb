#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

namespace scrivora::cli {

// The text a reader sees in a node: its record's text without formatting, deciphered with the first of
// `passwords` that opens it when the record is encrypted, "(encrypted)" when none does.
QString readableRecordText(pugi::xml_node element, const QStringList& passwords);

}  // namespace scrivora::cli
