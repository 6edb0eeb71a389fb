#pragma once

#include <QByteArrayView>

#include <optional>

namespace scrivora::inflatedsize {

// What the zlib stream at the start of `source` inflates to, counted from its codes without writing a
// byte: a deflate bomb stands for gigabytes in a few megabytes, and counting them costs a decoded code
// per 258 bytes where inflating them costs a copy of each. For ordinary text, which decodes to a code
// every few bytes, counting is about as slow as inflating; it is meant for streams too large to trust.
// Counting stops as soon as the count passes `limit` (the result is then more than `limit`, not the full
// size). A stream cut short counts what it holds. Nothing when the data are no zlib stream or are damaged
// before the end of what they hold.
std::optional<qsizetype> count(QByteArrayView source, qsizetype limit);

}  // namespace scrivora::inflatedsize
