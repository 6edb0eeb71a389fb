/*
 * Derives a stored picture's RTF kind words and its natural size in twips. The size comes from the
 * goal sizes when both are set. Otherwise it comes from \picw and \pich, read as hundredths of a
 * millimetre for metafiles and as pixels for everything else.
 */
#include "editor/rtf/RtfPicture.h"

#include "editor/rtf/RtfUnits.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

constexpr int kHimetricPerInch = 2540;
constexpr int kTwipsPerInch = 1440;
constexpr qint64 kMaxTwips = 1 << 30;

QByteArray word(const char* name, int parameter) {
    return QByteArray(name) + QByteArray::number(parameter);
}

}  // namespace

QByteArray RtfPicture::kindWords() const {
    switch (kind) {
        case Kind::Png:
            return "\\pngblip";
        case Kind::Jpeg:
            return "\\jpegblip";
        case Kind::Emf:
            return "\\emfblip";
        case Kind::MacPict:
            return "\\macpict";
        case Kind::Os2Metafile:
            return word("\\pmmetafile", kindParameter);
        case Kind::Dib:
            return word("\\dibitmap", kindParameter);
        case Kind::WindowsMetafile:
            return word("\\wmetafile", kindParameter);
        case Kind::DeviceBitmap:
            return word("\\wbitmap", kindParameter) + word("\\wbmbitspixel", bitsPerPixel) +
                   word("\\wbmplanes", planes) + word("\\wbmwidthbytes", widthBytes);
        case Kind::Unknown:
            break;
    }
    return {};
}

QSize RtfPicture::naturalTwips() const {
    if (goalWidth > 0 && goalHeight > 0) return {goalWidth, goalHeight};
    if (width <= 0 || height <= 0) return {};
    // 2540 hundredths of a millimetre make an inch, which is 1440 twips, so a width of 2540 gives
    // 1440; the 64-bit product keeps large widths from overflowing.
    if (isMetafile())
        return {static_cast<int>(qint64(width) * kTwipsPerInch / kHimetricPerInch),
                static_cast<int>(qint64(height) * kTwipsPerInch / kHimetricPerInch)};
    // Pixels are capped so that the result in twips stays within 1 << 30.
    return {twipsOf(std::min<qint64>(width, kMaxTwips / kTwipsPerPixel)),
            twipsOf(std::min<qint64>(height, kMaxTwips / kTwipsPerPixel))};
}

}  // namespace scrivora::rtf
