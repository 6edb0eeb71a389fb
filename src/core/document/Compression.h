#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace scrivora {

class ReplaceWatcher;

// The outer forms of a document file.
enum class OuterForm {
    Compressed,       // a zlib stream made at level 9: first bytes 0x78 0xDA
    UncompressedXml,  // "<?xml" after leading bytes <= 0x20
    Other,            // anything else, e.g. an old uncompressed encrypted document
};

OuterForm detectOuterForm(QByteArrayView data);

// The largest size a document may inflate to unless SCRIVORA_INFLATE_LIMIT says otherwise: a few
// megabytes of deflate can stand for gigabytes, which must be refused rather than allocated.
inline constexpr qsizetype DefaultInflateLimit = qsizetype(1) << 30;
inline constexpr const char* InflateLimitVariable = "SCRIVORA_INFLATE_LIMIT";

// SCRIVORA_INFLATE_LIMIT in bytes, with an optional K, M or G suffix (binary units); the default when
// it is unset or not a positive size.
qsizetype inflateLimit();

// Inflates the zlib stream at the start of `source`. Bytes after the stream's end are ignored; a stream
// that ends early yields what was inflated so far. Throws DocumentError(DamagedCompression), or
// DocumentError(TooLarge) naming the limit when the stream inflates to more than `limit` bytes; such a
// stream is counted from its codes, never held.
QByteArray DecompressStream(QByteArrayView source, qsizetype limit = inflateLimit());

// zlib format, default window, made at a level that writes the level-9 header: the result starts with
// 0x78 0xDA and plain zlib inflates it.
QByteArray compressLevel9(QByteArrayView source);

// Writes the zlib stream of `source` as the file `fileName`, atomically (see writeFileAtomically).
// `progress`, when given, hears the share done in percent: after deflating and after writing;
// `watcher`, when given, hears the old file being replaced.
void CompressToFile(const QString& fileName, QByteArrayView source,
                    const std::function<void(int)>& progress = {}, ReplaceWatcher* watcher = nullptr);

}  // namespace scrivora
