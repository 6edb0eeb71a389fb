#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace scrivora::fastdeflate {

// Raw deflate data of `source` made by libdeflate, at the level whose streams zlib heads 0x78 0xDA. Data
// that is not the `last` part ends on a byte boundary without the final flag: another part may follow.
QByteArray deflatePart(QByteArrayView source, bool last);

// Inflates the zlib stream at the start of `source` in one pass when it is complete and intact and its
// content fits in `capacity` bytes; bytes after the stream's end are ignored. Nothing otherwise: the
// caller then counts or streams, which knows what to do with large, truncated and damaged streams.
std::optional<QByteArray> inflateComplete(QByteArrayView source, qsizetype capacity);

}  // namespace scrivora::fastdeflate
