#include "document/Compression.h"

#include "document/DocumentError.h"
#include "document/FastDeflate.h"
#include "document/SafeFile.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace scrivora {

namespace {

constexpr unsigned char kZlibMagic0 = 0x78;
constexpr unsigned char kZlibMagicLevel9 = 0xDA;
constexpr qsizetype kChunk = qsizetype(1) << 20;
// Past this the one-pass inflate hands over to the streaming one rather than grow its buffer further.
constexpr qsizetype kOnePassInflateMax = qsizetype(1) << 30;
// Deflating takes most of a save; writing the file the rest.
constexpr int DeflatedProgress = 80;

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
    // A complete stream inflates in one pass, several times faster; zlib's streaming inflate is left
    // for the truncated and damaged ones, whose rules it defines.
    if (std::optional<QByteArray> whole = fastdeflate::inflateComplete(source, kOnePassInflateMax))
        return std::move(*whole);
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

QByteArray compressLevel9(QByteArrayView source) {
    return fastdeflate::compress(source);
}

// Deflating runs in one piece over both cores; the progress marks its end and the end of writing.
void CompressToFile(const QString& fileName, QByteArrayView source,
                    const std::function<void(int)>& progress) {
    const auto report = [&progress](int percent) {
        if (progress) progress(percent);
    };
    report(0);
    const QByteArray packed = compressLevel9(source);
    report(DeflatedProgress);
    writeFileAtomically(fileName, packed);
    report(100);
}

}  // namespace scrivora
