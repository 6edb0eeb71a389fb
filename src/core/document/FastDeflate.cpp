#include "document/FastDeflate.h"

#include "platform/LargeBuffer.h"

#include <libdeflate.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

namespace scrivora::fastdeflate {

namespace {

// Level 8 is the first that writes the 0x78 0xDA header, and its output on documents is within one
// per cent of zlib's level 9 at about two thirds of its time on one core. Level 7 is twice as fast
// again but three per cent larger; levels above 9 several times slower.
constexpr int kLevel = 8;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

using Compressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

Compressor newCompressor() {
    Compressor compressor(libdeflate_alloc_compressor(kLevel));
    if (!compressor) throw std::bad_alloc();
    return compressor;
}

std::size_t boundOf(const Compressor& compressor, QByteArrayView source) {
    return libdeflate_deflate_compress_bound(compressor.get(), static_cast<size_t>(source.size()));
}

// Raw deflate data of `source` written to `out`, which has room for boundOf(source); returns their size.
std::size_t rawDeflate(const Compressor& compressor, QByteArrayView source, char* out) {
    return libdeflate_deflate_compress(compressor.get(), source.data(), static_cast<size_t>(source.size()),
                                       out, boundOf(compressor, source));
}

// Where the header of the last block of raw deflate data starts and where the data end, in bits from
// the start: zlib's inflate stops at each block boundary when asked and says how far it has read.
struct LastBlock {
    qint64 headerBit = 0;
    qint64 endBit = 0;
};

LastBlock findLastBlock(const char* raw, std::size_t size) {
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) throw std::bad_alloc();
    QByteArray scratch(qsizetype(1) << 16, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw));
    stream.avail_in = static_cast<uInt>(size);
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

// The most runOn adds: a byte to finish the empty stored block's header, and its four length bytes.
constexpr std::size_t kRunOnGrowth = 5;

// Turns complete raw deflate data into data that another part can follow, in place: its last block
// loses the last-block flag, and an empty stored block brings it to a byte boundary. Returns the new
// size, at most kRunOnGrowth more.
std::size_t runOn(char* raw, std::size_t size) {
    const LastBlock last = findLastBlock(raw, size);
    raw[last.headerBit / 8] = static_cast<char>(raw[last.headerBit / 8] & ~(1 << (last.headerBit % 8)));
    // Three zero bits (not last, stored) after the end, then zero padding to the byte boundary.
    const auto padded = static_cast<std::size_t>((last.endBit + 3 + 7) / 8);
    std::fill(raw + size, raw + std::max(size, padded), '\0');
    if (last.endBit % 8)
        raw[last.endBit / 8] = static_cast<char>(raw[last.endBit / 8] & ((1 << (last.endBit % 8)) - 1));
    std::memcpy(raw + padded, "\x00\x00\xFF\xFF", 4);
    return padded + 4;
}

}  // namespace

QByteArray deflatePart(QByteArrayView source, bool last) {
    const Compressor compressor = newCompressor();
    QByteArray out(static_cast<qsizetype>(boundOf(compressor, source) + kRunOnGrowth), Qt::Uninitialized);
    std::size_t size = rawDeflate(compressor, source, out.data());
    if (!last) size = runOn(out.data(), size);
    out.truncate(static_cast<qsizetype>(size));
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
