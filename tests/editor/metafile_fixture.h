#pragma once

#include <QByteArray>
#include <QSize>

namespace scrivora::testing {

// Small vector metafiles for tests, drawn in pixels at 96 per inch: the left half of the picture is a
// blue filled rectangle, the right half a red filled ellipse, on white.
QByteArray makeWindowsMetafile(QSize size);  // placeable WMF
QByteArray makeEnhancedMetafile(QSize size);

// A placeable WMF of 4x2 pixels whose record `function` carries `dib`: a blit or META_SETDIBTODEV draws
// it, META_DIBCREATEPATTERNBRUSH fills a rectangle with it.
QByteArray makeBitmapMetafile(quint16 function, const QByteArray& dib);

}  // namespace scrivora::testing
