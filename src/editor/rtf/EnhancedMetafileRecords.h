#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace scrivora::rtf {

// The records of an enhanced metafile (EMF), checked before libemf2svg reads them. The library checks
// only that each record lies inside the data: it reads a record's fixed fields, the points its counts
// announce and the text and bitmaps its offsets point at as they come, and it reads on past the data
// when no end record stops it. So a metafile goes to it only when it is whole and every record holds
// what it claims: its type's fixed fields, every counted array, every offset's target, sound bitmaps.
class EnhancedMetafileRecords {
public:
    // The header first and only there, records of known types whose sizes are multiples of four inside
    // the data, up to the end record; every record's fixed fields, arrays, texts, regions and bitmaps
    // inside it, and a gradient's corners among its vertices.
    static bool isSafeToPlay(QByteArrayView metafile);

    // Makes each text record that gives glyph numbers rather than characters a comment record, which
    // nothing draws. libemf2svg maps glyph numbers through the font that fontconfig finds, and then
    // shuts fontconfig down for the whole process, under the window's own text drawing. `metafile` is
    // one that isSafeToPlay.
    static void dropGlyphNumberText(QByteArray& metafile);

    static constexpr quint32 LastType = 122;  // EMR_CREATECOLORSPACEW
};

}  // namespace scrivora::rtf
