#pragma once

#include <QString>
#include <QTextListFormat>

namespace scrivora::rtf {

// The number of a list item as text ("3", "c", "C", "iii", "III"), the way the editor counts.
QString numberText(QTextListFormat::Style style, int number);

}  // namespace scrivora::rtf
