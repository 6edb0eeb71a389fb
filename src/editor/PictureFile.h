#pragma once

#include "editor/rtf/RtfPicture.h"

#include <QImage>
#include <QString>

namespace scrivora {

// A picture file made a picture of a record. JPEG and PNG keep their own bytes; a BMP, and a metafile
// drawn at its own size, go in as PNG bitmaps.
struct PictureFile {
    enum class Format { Jpeg, Png, Bmp, WindowsMetafile, EnhancedMetafile };

    rtf::RtfPicture picture;
    QImage image;
    QString error;  // why the file gave no picture; empty when it did

    static PictureFile load(const QString& fileName, Format format);
};

}  // namespace scrivora
