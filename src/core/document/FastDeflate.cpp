#include "document/FastDeflate.h"

#include "platform/LargeBuffer.h"

#include <libdeflate.h>

#include <zlib.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

namespace scrivora::fastdeflate {

namespace {

// Level 8 is the first that writes the 0x78 0xDA header, and its output on documents is within one
// per cent of zlib's level 9 at about two thirds of its time on one core. Level 7 is twice as fast
// again but three per cent larger; levels above 9 several times slower.
constexpr int kLevel = 8;

// Below this a document deflates fast enough on one core that a second is not worth starting.
constexpr qsizetype kSplitFrom = qsizetype(1) << 20;
// zlib's header for a deflate stream with a 32 KB window made at the highest level: 0x78 0xDA.
constexpr char kHeader[] = "\x78\xDA";

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

QByteArray rawDeflate(QByteArrayView source) {
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(kLevel));
    if (!compressor) throw std::bad_alloc();
    const auto size = static_cast<size_t>(source.size());
    QByteArray out(static_cast<qsizetype>(libdeflate_deflate_compress_bound(compressor.get(), size)),
                   Qt::Uninitialized);
    out.truncate(static_cast<qsizetype>(libdeflate_deflate_compress(
        compressor.get(), source.data(), size, out.data(), static_cast<size_t>(out.size()))));
    return out;
}

// Where the header of the last block of raw deflate data starts and where the data end, in bits from
// the start: zlib's inflate stops at each block boundary when asked and says how far it has read.
struct LastBlock {
    qint64 headerBit = 0;
    qint64 endBit = 0;
};

LastBlock findLastBlock(const QByteArray& raw) {
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) throw std::bad_alloc();
    QByteArray scratch(qsizetype(1) << 16, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    LastBlock last;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(scratch.data());
        stream.avail_out = static_cast<uInt>(scratch.size());
        status = inflate(&stream, Z_BLOCK);
        const qint64 bitsRead = qint64(stream.total_in) * 8 - (stream.data_type & 7);
        // Stopped between blocks: after the last one, or before the next, which may be the last.
        if (status == Z_OK && (stream.data_type & 128))
            ((stream.data_type & 64) ? last.endBit : last.headerBit) = bitsRead;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || last.endBit == 0)
        throw std::logic_error("deflate wrote data that do not inflate");
    return last;
}

// Turns complete raw deflate data into data that another part can follow: its last block loses the
// last-block flag, and an empty stored block brings it to a byte boundary.
QByteArray runOn(QByteArray raw) {
    const LastBlock last = findLastBlock(raw);
    raw[last.headerBit / 8] = static_cast<char>(raw[last.headerBit / 8] & ~(1 << (last.headerBit % 8)));
    // Three zero bits (not last, stored) after the end, then zero padding to the byte boundary.
    raw.append(QByteArray((last.endBit + 3 + 7) / 8 - raw.size(), '\0'));
    if (last.endBit % 8)
        raw[last.endBit / 8] = static_cast<char>(raw[last.endBit / 8] & ((1 << (last.endBit % 8)) - 1));
    return raw + QByteArray("\x00\x00\xFF\xFF", 4);
}

}  // namespace

QByteArray compress(QByteArrayView source) {
    const qsizetype half = source.size() >= kSplitFrom ? source.size() / 2 : 0;
    QByteArray first;
    QByteArray second;
    if (half == 0) {
        second = rawDeflate(source);
    } else {
        // The halves are deflated side by side, each as raw deflate data; the first is then made to
        // run on into the second, and the zlib header and check value go around both.
        std::exception_ptr failure;
        {
            const std::jthread helper([&] {
                try {
                    second = rawDeflate(source.sliced(half));
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            first = runOn(rawDeflate(source.first(half)));
        }
        if (failure) std::rethrow_exception(failure);
    }
    const uLong check = adler32_z(adler32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(source.data()),
                                  static_cast<size_t>(source.size()));
    QByteArray out = QByteArray(kHeader, 2) + first + second;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((check >> shift) & 0xFF);
    return out;
}

std::optional<QByteArray> inflateComplete(QByteArrayView source, qsizetype capacity) {
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) return std::nullopt;
    QByteArray out = largeBuffer(capacity);
    size_t produced = 0;
    if (libdeflate_zlib_decompress(decompressor.get(), source.data(), static_cast<size_t>(source.size()),
                                   out.data(), static_cast<size_t>(capacity),
                                   &produced) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    // Shrinking in place: a squeeze would copy the content into memory that must be faulted in again.
    out.truncate(static_cast<qsizetype>(produced));
    return out;
}

}  // namespace scrivora::fastdeflate
