#pragma once

#include <QByteArray>
#include <QString>

namespace scrivora::rtf {

// The pieces of RTF that the inserting commands put into a record, and the text rules they follow.

enum class EscapeForm { Text, Url };

// Text form doubles every backslash. URL form first turns each pair of backslashes, read from the
// left without overlap, into eight, then doubles each single one left.
QString EscapeRTFBackslashes(const QString& text, EscapeForm form);

// `url` as the quoted argument of a HYPERLINK field instruction, as the field's text holds it once
// read: RTF-escaped (every backslash doubled) it is the URL form of EscapeRTFBackslashes, and a field
// reader takes it back as `url`.
QString hyperlinkArgument(const QString& url);

// A file URL for a path: space, percent sign and vertical bar become %20, %25 and %7C, and "#" and "?",
// which would start a URL's fragment or query, %23 and %3F; every other character stays. A path from
// the root ("/home/...") gets "file://", a drive path "file:///".
QString FileNameToURL(const QString& path);

// The smallest and largest column count of a table fragment; every table has TableRows rows.
inline constexpr int MinTableColumns = 2;
inline constexpr int MaxTableColumns = 10;
inline constexpr int TableRows = 10;

// "rtf_table_4_10" for 4 columns.
QString tableResourceName(int columns);
// The named table fragment from the program's resources, empty when there is none. The fragments are
// ASCII: a paragraph mark, the rows, a closing justified paragraph.
QByteArray tableFragment(const QString& resourceName);

// A HYPERLINK field with its own colour table (colour 1 blue) and an empty font table: the display
// text underlined in blue. Backslashes follow EscapeRTFBackslashes; beyond that, braces and quotes are
// escaped and characters outside ASCII become \u escapes, so that no URL or text can break the RTF.
QByteArray hyperlinkField(const QString& url, const QString& displayText);

// A body fragment (a table, a field) made a document of its own, to be read in at a cursor.
QByteArray fragmentDocument(const QByteArray& fragment);

}  // namespace scrivora::rtf
