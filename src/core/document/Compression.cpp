#include "document/Compression.h"

#include "document/DocumentError.h"
#include "document/SafeFile.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace scrivora {

namespace {

constexpr unsigned char kZlibMagic0 = 0x78;
constexpr unsigned char kZlibMagicLevel9 = 0xDA;
constexpr qsizetype kChunk = qsizetype(1) << 20;

// zlib counts in 32-bit units; larger inputs are fed in slices.
uInt sliceSize(qsizetype remaining) {
    return static_cast<uInt>(std::min<qsizetype>(remaining, std::numeric_limits<uInt>::max() / 2));
}

}  // namespace

OuterForm detectOuterForm(QByteArrayView data) {
    if (data.size() >= 2 && static_cast<unsigned char>(data[0]) == kZlibMagic0 &&
        static_cast<unsigned char>(data[1]) == kZlibMagicLevel9)
        return OuterForm::Compressed;
    qsizetype start = 0;
    while (start < data.size() && static_cast<unsigned char>(data[start]) <= 0x20) ++start;
    return data.sliced(start).startsWith("<?xml") ? OuterForm::UncompressedXml : OuterForm::Other;
}

QByteArray DecompressStream(QByteArrayView source) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw DocumentError(DocumentError::Kind::DamagedCompression, QStringLiteral("zlib could not start"));
    QByteArray out;
    // Compressed documents are text and shrink well; a first guess saves most reallocations.
    out.reserve(std::min<qsizetype>(source.size() * 6, qsizetype(1) << 30));
    const auto* next = reinterpret_cast<const Bytef*>(source.data());
    qsizetype remaining = source.size();
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.avail_in == 0) {
            if (remaining == 0) break;  // input ended before the stream did: keep what was inflated
            stream.next_in = const_cast<Bytef*>(next);
            stream.avail_in = sliceSize(remaining);
            next += stream.avail_in;
            remaining -= stream.avail_in;
        }
        const qsizetype before = out.size();
        out.resize(before + kChunk);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = static_cast<uInt>(kChunk);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + kChunk - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && remaining > 0) status = Z_OK;
    }
    // zlib's own wording ("invalid distance too far back") tells a reader less than where it broke.
    const auto damagedAt = static_cast<qulonglong>(stream.total_in);
    inflateEnd(&stream);
    if (status == Z_STREAM_END || status == Z_OK || status == Z_BUF_ERROR) return out;
    throw DocumentError(DocumentError::Kind::DamagedCompression,
                        QStringLiteral("damaged compressed data near byte %1").arg(damagedAt));
}

QByteArray compressLevel9(QByteArrayView source, const std::function<void(int)>& progress) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        throw DocumentError(DocumentError::Kind::WriteFailed, QStringLiteral("zlib could not start"));
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, sliceSize(source.size()))) + 64,
                   Qt::Uninitialized);
    const auto* next = reinterpret_cast<const Bytef*>(source.data());
    qsizetype remaining = source.size();
    qsizetype written = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && remaining > 0) {
            // Fed a chunk at a time when someone follows the progress; the stream is the same.
            if (progress) progress(static_cast<int>((source.size() - remaining) * 100 / source.size()));
            stream.next_in = const_cast<Bytef*>(next);
            stream.avail_in = sliceSize(progress ? std::min(remaining, kChunk) : remaining);
            next += stream.avail_in;
            remaining -= stream.avail_in;
        }
        if (written == out.size()) out.resize(out.size() + kChunk);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + written);
        stream.avail_out = sliceSize(out.size() - written);
        const uInt room = stream.avail_out;
        status = deflate(&stream, remaining == 0 ? Z_FINISH : Z_NO_FLUSH);
        written += room - stream.avail_out;
    }
    deflateEnd(&stream);
    out.truncate(written);
    return out;
}

void CompressToFile(const QString& fileName, QByteArrayView source,
                    const std::function<void(int)>& progress) {
    writeFileAtomically(fileName, compressLevel9(source, progress));
}

}  // namespace scrivora
