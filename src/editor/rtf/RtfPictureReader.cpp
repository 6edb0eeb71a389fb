/*
 * Fills one RtfPicture from the words and data of a {\pict} group as the parser hands them over:
 * begin() clears it, word() sets the kind or a size field, hexData() and binaryData() append
 * bytes, and take() hands the picture over and leaves an empty one. A pair of hex digits may be
 * split across two hexData() calls, so the pending high nibble is kept between calls and cleared
 * by begin() and take().
 */
#include "editor/rtf/RtfPictureReader.h"

#include <algorithm>
#include <utility>

namespace scrivora::rtf {

namespace {

// Upper bound for the scale words, which the reader divides by 100. With the lower bound of 1, a
// scale is never zero or negative.
constexpr int kMaxScale = 10000;

// Returns -1 for any byte that is not a hex digit, so spaces and line breaks inside the data are
// skipped.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Any keyword that names no picture kind gives Unknown, which word() then handles as a size or
// bitmap word instead.
RtfPicture::Kind kindOf(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::PngBlip:
            return RtfPicture::Kind::Png;
        case RtfKeyword::JpegBlip:
            return RtfPicture::Kind::Jpeg;
        case RtfKeyword::DibBitmap:
            return RtfPicture::Kind::Dib;
        case RtfKeyword::WindowsBitmap:
            return RtfPicture::Kind::DeviceBitmap;
        case RtfKeyword::WindowsMetafile:
            return RtfPicture::Kind::WindowsMetafile;
        case RtfKeyword::EmfBlip:
            return RtfPicture::Kind::Emf;
        case RtfKeyword::MacPicture:
            return RtfPicture::Kind::MacPict;
        case RtfKeyword::Os2Metafile:
            return RtfPicture::Kind::Os2Metafile;
        default:
            return RtfPicture::Kind::Unknown;
    }
}

}  // namespace

void RtfPictureReader::begin() {
    picture_ = {};
    highNibble_ = -1;
}

void RtfPictureReader::word(RtfKeyword keyword, int parameter) {
    // When a group names two kinds, the last one wins, together with its parameter.
    if (const RtfPicture::Kind kind = kindOf(keyword); kind != RtfPicture::Kind::Unknown) {
        picture_.kind = kind;
        picture_.kindParameter = parameter;
        return;
    }
    switch (keyword) {
        case RtfKeyword::PictureWidth:
            picture_.width = std::max(0, parameter);
            break;
        case RtfKeyword::PictureHeight:
            picture_.height = std::max(0, parameter);
            break;
        case RtfKeyword::PictureGoalWidth:
            picture_.goalWidth = std::max(0, parameter);
            break;
        case RtfKeyword::PictureGoalHeight:
            picture_.goalHeight = std::max(0, parameter);
            break;
        case RtfKeyword::PictureScaleX:
            // For example, \picscalex0 becomes 1 and \picscalex50000 becomes 10000.
            picture_.scaleX = std::clamp(parameter, 1, kMaxScale);
            break;
        case RtfKeyword::PictureScaleY:
            picture_.scaleY = std::clamp(parameter, 1, kMaxScale);
            break;
        case RtfKeyword::BitmapBitsPerPixel:
            picture_.bitsPerPixel = parameter;
            break;
        case RtfKeyword::BitmapPlanes:
            picture_.planes = parameter;
            break;
        case RtfKeyword::BitmapWidthBytes:
            picture_.widthBytes = parameter;
            break;
        default:
            break;
    }
}

void RtfPictureReader::hexData(QByteArrayView hex) {
    for (const char c : hex) {
        const int value = hexValue(c);
        if (value < 0) continue;
        // Two digits make one byte, high digit first: "4" then "f" appends 0x4F. A digit left over
        // at the end is dropped by take().
        if (highNibble_ < 0) {
            highNibble_ = value;
        } else {
            picture_.data.append(static_cast<char>(highNibble_ * 16 + value));
            highNibble_ = -1;
        }
    }
}

void RtfPictureReader::binaryData(QByteArrayView bytes) {
    picture_.data.append(bytes);
}

RtfPicture RtfPictureReader::take() {
    highNibble_ = -1;
    return std::exchange(picture_, {});
}

}  // namespace scrivora::rtf
