#pragma once

#include <QByteArray>
#include <QSize>

namespace scrivora::rtf {

// A picture as its {\pict} group gave it: the data is kept byte for byte so that writing the record
// back does not re-encode it.
struct RtfPicture {
    enum class Kind : quint8 {
        Unknown,
        Png,
        Jpeg,
        Dib,
        DeviceBitmap,
        WindowsMetafile,
        Emf,
        MacPict,
        Os2Metafile
    };

    Kind kind = Kind::Unknown;
    int kindParameter = 0;  // \wmetafileN's mapping mode, \dibitmapN, \wbitmapN
    int bitsPerPixel = 0;   // \wbmbitspixel
    int planes = 0;         // \wbmplanes
    int widthBytes = 0;     // \wbmwidthbytes
    int width = 0;          // \picw: pixels for bitmaps, 0.01 mm for metafiles
    int height = 0;         // \pich
    int goalWidth = 0;      // \picwgoal, twips
    int goalHeight = 0;     // \pichgoal
    int scaleX = 100;       // \picscalex, percent
    int scaleY = 100;
    QByteArray data;

    bool isMetafile() const { return kind == Kind::WindowsMetafile || kind == Kind::Emf; }
    // The words that name the picture's kind, as they are written back.
    QByteArray kindWords() const;
    // The size it is shown at in twips, before \picscale; empty when nothing says.
    QSize naturalTwips() const;
};

}  // namespace scrivora::rtf
