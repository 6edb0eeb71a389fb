#pragma once

#include <QByteArray>

namespace scrivora::testing {

// Plain zlib, the reference our own deflate and inflate are held against: a zlib stream of `data` at
// `level` (with `strategy`, a zlib Z_* strategy; 0 is the default one).
QByteArray zlibStream(const QByteArray& data, int level, int strategy = 0);
// Inflates `stream` with zlib's one-call uncompress into at most `size` bytes; "zlib failed" when it
// cannot.
QByteArray zlibUncompress(const QByteArray& stream, qsizetype size);

}  // namespace scrivora::testing
