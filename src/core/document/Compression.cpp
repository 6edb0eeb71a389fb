#include "document/Compression.h"

#include "document/ChunkedDeflater.h"
#include "document/DocumentError.h"
#include "document/FastDeflate.h"
#include "document/InflatedSize.h"
#include "document/SafeFile.h"
#include "platform/LargeBuffer.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace scrivora {

namespace {

constexpr unsigned char kZlibMagic0 = 0x78;
constexpr unsigned char kZlibMagicLevel9 = 0xDA;
constexpr qsizetype kChunk = qsizetype(1) << 20;
// Documents inflate some 5 to 15 times their stream: a buffer this many times the stream's size holds
// nearly every one at the first try, and costs only address space where it is not written.
constexpr qsizetype kFirstGuessRatio = 16;
constexpr qsizetype kMinFirstGuess = qsizetype(1) << 16;
// Deflating and writing take most of a save; flushing the file to disk the rest.
constexpr int WrittenProgress = 95;
// Progress is told after each such step of the source: the parts of both cores at a time.
constexpr qsizetype kProgressStep = 2 * ChunkedDeflater::kPart;

// zlib counts in 32-bit units; larger inputs are fed in slices.
uInt sliceSize(qsizetype remaining) {
    return static_cast<uInt>(std::min<qsizetype>(remaining, std::numeric_limits<uInt>::max() / 2));
}

struct InflateStream {
    z_stream stream{};
    ~InflateStream() { inflateEnd(&stream); }
};

QString sizeText(qsizetype bytes) {
    const char* units[] = {"bytes", "KiB", "MiB", "GiB"};
    int unit = 0;
    while (unit < 3 && bytes % 1024 == 0 && bytes >= 1024) {
        bytes /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(bytes).arg(QLatin1String(units[unit]));
}

DocumentError tooLarge(qsizetype limit) {
    return DocumentError(DocumentError::Kind::TooLarge,
                         QStringLiteral("the document inflates to more than %1, the limit for a document "
                                        "(%2 sets another)")
                             .arg(sizeText(limit), QLatin1String(InflateLimitVariable)));
}

// Inflates `source` a chunk at a time: `window` gives room for kChunk bytes, `took` hears how many were
// written there and returns false to stop. Returns false when `took` stopped it, true when the stream or
// the input ended (a stream that ends early yields what was inflated so far).
// Throws DocumentError(DamagedCompression).
template <typename Window, typename Took>
bool inflateChunks(QByteArrayView source, Window window, Took took) {
    InflateStream inflater;
    z_stream& stream = inflater.stream;
    if (inflateInit(&stream) != Z_OK)
        throw DocumentError(DocumentError::Kind::DamagedCompression, QStringLiteral("zlib could not start"));
    const auto* next = reinterpret_cast<const Bytef*>(source.data());
    qsizetype remaining = source.size();
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.avail_in == 0) {
            if (remaining == 0) break;
            stream.next_in = const_cast<Bytef*>(next);
            stream.avail_in = sliceSize(remaining);
            next += stream.avail_in;
            remaining -= stream.avail_in;
        }
        stream.next_out = reinterpret_cast<Bytef*>(window());
        stream.avail_out = static_cast<uInt>(kChunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (!took(kChunk - qsizetype(stream.avail_out))) return false;
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && remaining > 0) status = Z_OK;
    }
    if (status == Z_STREAM_END || status == Z_OK || status == Z_BUF_ERROR) return true;
    // zlib's own wording ("invalid distance too far back") tells a reader less than where it broke.
    throw DocumentError(
        DocumentError::Kind::DamagedCompression,
        QStringLiteral("damaged compressed data near byte %1").arg(qulonglong(stream.total_in)));
}

// zlib's inflate, a chunk at a time, for streams the one-pass route refused: truncated ones yield what
// they hold, damaged ones are errors. Never holds more than `limit` bytes.
QByteArray inflateStreaming(QByteArrayView source, qsizetype limit, qsizetype expected) {
    // Room for the last chunk's window too, so that the buffer is never outgrown and copied.
    QByteArray out = largeBuffer(std::min(expected, limit) + kChunk);
    out.truncate(0);  // keeps the room
    qsizetype size = 0;
    inflateChunks(
        source,
        [&] {
            out.resize(size + kChunk);
            return out.data() + size;
        },
        [&](qsizetype produced) {
            size += produced;
            out.resize(size);
            if (size > limit) throw tooLarge(limit);
            return true;
        });
    return out;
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

qsizetype inflateLimit() {
    const QByteArray text = qgetenv(InflateLimitVariable).trimmed().toUpper();
    if (text.isEmpty()) return DefaultInflateLimit;
    const qsizetype unit = text.endsWith('K')   ? qsizetype(1) << 10
                           : text.endsWith('M') ? qsizetype(1) << 20
                           : text.endsWith('G') ? qsizetype(1) << 30
                                                : 1;
    bool ok = false;
    const qlonglong count = (unit == 1 ? text : text.chopped(1)).toLongLong(&ok);
    if (!ok || count <= 0 || count > std::numeric_limits<qsizetype>::max() / unit) return DefaultInflateLimit;
    return static_cast<qsizetype>(count) * unit;
}

QByteArray DecompressStream(QByteArrayView source, qsizetype limit) {
    // A complete stream of ordinary proportions inflates in one pass, several times faster than zlib.
    const qsizetype firstGuess = std::min(limit, std::max(source.size() * kFirstGuessRatio, kMinFirstGuess));
    if (std::optional<QByteArray> whole = fastdeflate::inflateComplete(source, firstGuess))
        return std::move(*whole);
    // Larger than the guess, or not whole: counted first, so that a bomb is refused before any of it is
    // held and anything else gets a buffer of its size.
    const std::optional<qsizetype> size = inflatedsize::count(source, limit);
    if (size && *size > limit) throw tooLarge(limit);
    if (size && *size > firstGuess)
        if (std::optional<QByteArray> whole = fastdeflate::inflateComplete(source, *size))
            return std::move(*whole);
    return inflateStreaming(source, limit, size.value_or(0));
}

namespace {

void deflateInSteps(QByteArrayView source, const ByteSink& sink, const std::function<void(int)>& report) {
    ChunkedDeflater deflater(sink);
    for (qsizetype done = 0; done < source.size();) {
        const qsizetype step = std::min(source.size() - done, kProgressStep);
        deflater.add(source.sliced(done, step));
        done += step;
        report(static_cast<int>(done * WrittenProgress / source.size()));
    }
    deflater.finish();
}

}  // namespace

QByteArray compressLevel9(QByteArrayView source) {
    return deflateWhole(source);
}

// The stream goes to the file as it is made: it is never held whole.
void CompressToFile(const QString& fileName, QByteArrayView source,
                    const std::function<void(int)>& progress, ReplaceWatcher* watcher) {
    const auto report = [&progress](int percent) {
        if (progress) progress(percent);
    };
    report(0);
    writeFileAtomically(fileName, [&](const ByteSink& sink) { deflateInSteps(source, sink, report); },
                        {.watcher = watcher});
    report(100);
}

}  // namespace scrivora
