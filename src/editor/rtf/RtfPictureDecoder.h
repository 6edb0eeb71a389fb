#pragma once

#include <QByteArrayView>
#include <QImage>

#include "editor/rtf/RtfPicture.h"

namespace scrivora::rtf {

// Turns picture data into an image. The bitmap that a metafile from a Windows paste wraps
// (META_STRETCHDIB and kin, EMR_STRETCHDIBITS and kin) is shown as it is; other metafiles are drawn
// (MetafileRenderer). A null image means the picture cannot be shown.
class RtfPictureDecoder {
public:
    // A record is outside input: a few bytes of PNG header can claim gigapixels. Pictures past these
    // limits, in data or in decoded pixels, are shown as a placeholder; their data is still kept and
    // written back unchanged.
    static constexpr qsizetype MaxDataBytes = qsizetype(256) << 20;
    static constexpr int MaxDecodedMegabytes = 256;

    static QImage decode(const RtfPicture& picture);

    // A device-independent bitmap: BITMAPINFO, colour table and bits with no file header.
    static QImage fromDib(QByteArrayView dib);
    static QImage fromBitmapInfo(QByteArrayView info, QByteArrayView bits);
    static QImage fromWindowsMetafile(QByteArrayView data);
    static QImage fromEnhancedMetafile(QByteArrayView data);
    static QImage fromDeviceBitmap(const RtfPicture& picture);
};

}  // namespace scrivora::rtf
