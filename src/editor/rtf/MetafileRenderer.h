#pragma once

#include <QByteArrayView>
#include <QImage>

namespace scrivora::rtf {

// Draws Windows metafiles, which Qt cannot: a WMF through libwmf, an EMF through libemf2svg, both as
// SVG that QtSvg paints onto a white image of the metafile's own size (96 dots per inch). Neither library
// reads a metafile that WindowsMetafileBitmaps or EnhancedMetafileRecords finds unsound. A null image
// when the data is no drawable metafile.
class MetafileRenderer {
public:
    static QImage fromWindowsMetafile(QByteArrayView data);
    static QImage fromEnhancedMetafile(QByteArrayView data);
    // The largest side drawn; a metafile that claims more is drawn scaled down to it.
    static constexpr int MaxSide = 4096;
};

}  // namespace scrivora::rtf
