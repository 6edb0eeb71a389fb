/*
 * Calls zlib directly to make reference data: zlibStream deflates the whole input in one Z_FINISH
 * call into a buffer sized by deflateBound, and zlibUncompress inflates with the one-call
 * uncompress.
 */
#include "support/zlib_reference_fixture.h"

#include <zlib.h>

namespace scrivora::testing {

QByteArray zlibStream(const QByteArray& data, int level, int strategy) {
    z_stream stream{};
    // Window bits 15 give a zlib header and trailer with the 32 KB window; memory level 9 is
    // zlib's largest.
    deflateInit2(&stream, level, Z_DEFLATED, 15, 9, strategy);
    // deflateBound is large enough for a single Z_FINISH call to finish the stream.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))),
                   Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray zlibUncompress(const QByteArray& stream, qsizetype size) {
    QByteArray out(size + 1, Qt::Uninitialized);
    uLongf length = static_cast<uLongf>(out.size());
    const int status =
        uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(stream.constData()), static_cast<uLong>(stream.size()));
    // uncompress sets `length` to the bytes written; on any failure, including a stream inflating
    // past the buffer, the marker text is returned.
    return status == Z_OK ? out.left(static_cast<qsizetype>(length)) : QByteArray("zlib failed");
}

}  // namespace scrivora::testing
