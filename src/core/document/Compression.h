#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace scrivora {

// The outer forms of a document file.
enum class OuterForm {
    Compressed,       // a zlib stream made at level 9: first bytes 0x78 0xDA
    UncompressedXml,  // "<?xml" after leading bytes <= 0x20
    Other,            // anything else, e.g. an old uncompressed encrypted document
};

OuterForm detectOuterForm(QByteArrayView data);

// Inflates the zlib stream at the start of `source`. Bytes after the stream's end are ignored; a stream
// that ends early yields what was inflated so far. Throws DocumentError(DamagedCompression).
QByteArray DecompressStream(QByteArrayView source);

// zlib format, default window, made at a level that writes the level-9 header: the result starts with
// 0x78 0xDA and plain zlib inflates it.
QByteArray compressLevel9(QByteArrayView source);

// Writes the zlib stream of `source` as the file `fileName`, atomically (see writeFileAtomically).
// `progress`, when given, hears the share done in percent: after deflating and after writing.
void CompressToFile(const QString& fileName, QByteArrayView source,
                    const std::function<void(int)>& progress = {});

}  // namespace scrivora
