#pragma once

#include <QByteArray>

namespace scrivora::testing {

// A zlib stream (0x78 0xDA, as documents are) that inflates to 1 + 258 * `copies` zero bytes at about
// 1032:1, the strongest ratio deflate allows: one literal zero, then copies of 258 bytes at distance 1.
// Made directly as bits, so a gigabyte bomb costs a few milliseconds to make.
QByteArray zeroBomb(qint64 copies);

// Document XML, generated: `count` records in one section.
QByteArray wideDocumentXml(int count);
// Sections nested `depth` levels deep.
QByteArray deepDocumentXml(int depth);
// One section titled `title` (already escaped for an attribute) holding one record.
QByteArray titledDocumentXml(const QByteArray& title);

}  // namespace scrivora::testing
