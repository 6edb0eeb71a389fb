#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace scrivora::fastdeflate {

// The zlib stream of `source` made by libdeflate in one pass over the whole buffer. The level writes
// the 0x78 0xDA header of a level-9 stream, and plain zlib inflates the result.
QByteArray compress(QByteArrayView source);

// Inflates the zlib stream at the start of `source` in one pass when it is complete and intact and its
// content fits in `capacity` bytes; bytes after the stream's end are ignored. Nothing otherwise: the
// caller then counts or streams, which knows what to do with large, truncated and damaged streams.
std::optional<QByteArray> inflateComplete(QByteArrayView source, qsizetype capacity);

}  // namespace scrivora::fastdeflate
