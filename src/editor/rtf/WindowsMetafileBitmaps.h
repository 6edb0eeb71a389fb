#pragma once

#include <QByteArrayView>
#include <QList>

namespace scrivora::rtf {

// The device-independent bitmaps (DIBs) that records of a Windows metafile carry. libwmf believes a
// metafile's header and a bitmap's: a header size it does not know or a colour table of billions of
// entries sends it on a walk through gigabytes, and sides of 100,000 pixels or a largest record of 2^31
// words make it allocate gigabytes. So a metafile goes to it only when it is whole and sound.
class WindowsMetafileBitmaps {
public:
    static constexpr quint16 StretchDib = 0x0F43;
    static constexpr quint16 DibStretchBlt = 0x0B41;
    static constexpr quint16 DibBitBlt = 0x0940;
    static constexpr quint16 SetDibToDevice = 0x0D33;
    static constexpr quint16 DibCreatePatternBrush = 0x0142;

    struct Bitmap {
        quint16 function;    // of the record that carries it
        QByteArrayView dib;  // BITMAPINFO, colour table and bits, to the record's end
    };

    // The bitmaps in record order. `whole` tells whether every record lay inside the data, up to the
    // end record or the end of the data.
    static QList<Bitmap> of(QByteArrayView metafile, bool* whole = nullptr);
    // A metafile with the standard header, no record claimed larger than the data, whole, whose every
    // bitmap is sound.
    static bool isSafeToPlay(QByteArrayView metafile);

    // Bytes of the header and colour table at the start of a DIB; -1 when they do not fit.
    static qsizetype infoSize(QByteArrayView dib);
    // A known header size, one plane, a known depth, positive sides within MaxPixels, and for an
    // uncompressed bitmap every row of its bits present.
    static bool isSound(QByteArrayView dib);
    // The same for a header and colour table apart from the bits, as enhanced metafiles keep them.
    static bool isSound(QByteArrayView info, QByteArrayView bits);
    static constexpr qint64 MaxPixels = qint64(4096) * 4096;
};

}  // namespace scrivora::rtf
