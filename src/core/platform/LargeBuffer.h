#pragma once

#include <QByteArray>

namespace scrivora {

// An uninitialised buffer of `size` bytes for the tens of megabytes a large document passes through.
// Buffers that large are mostly fresh memory from the system, and faulting it in a page of 4 KiB at a
// time costs more than filling it (ten times the inflate of a 40 MB document here); the whole huge pages
// inside the buffer are asked for as such where the system offers them on request.
QByteArray largeBuffer(qsizetype size);

}  // namespace scrivora
