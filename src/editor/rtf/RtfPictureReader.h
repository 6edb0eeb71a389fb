#pragma once

#include <QByteArrayView>

#include "editor/rtf/RtfPicture.h"
#include "rtf/RtfKeyword.h"

namespace scrivora::rtf {

// Collects one {\pict} group: its words and its data, hexadecimal or after \binN.
class RtfPictureReader {
public:
    void begin();
    void word(RtfKeyword keyword, int parameter);
    void hexData(QByteArrayView hex);
    void binaryData(QByteArrayView bytes);
    RtfPicture take();

private:
    RtfPicture picture_;
    int highNibble_ = -1;
};

}  // namespace scrivora::rtf
