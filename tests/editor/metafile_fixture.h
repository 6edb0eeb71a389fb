#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>

#include <initializer_list>

namespace scrivora::testing {

// Small vector metafiles for tests, drawn in pixels at 96 per inch: the left half of the picture is a
// blue filled rectangle, the right half a red filled ellipse, on white.
QByteArray makeWindowsMetafile(QSize size);  // placeable WMF
QByteArray makeEnhancedMetafile(QSize size);

// An EMF record of `type`: its 32-bit `fields`, then `tail`.
QByteArray enhancedMetafileRecord(quint32 type, std::initializer_list<quint32> fields,
                                  const QByteArray& tail = {});
// An EMF of `size` pixels: the header, `records` and the end record.
QByteArray makeEnhancedMetafile(QSize size, const QList<QByteArray>& records);

// A placeable WMF of 4x2 pixels whose record `function` carries `dib`: a blit or META_SETDIBTODEV draws
// it, META_DIBCREATEPATTERNBRUSH fills a rectangle with it.
QByteArray makeBitmapMetafile(quint16 function, const QByteArray& dib);

}  // namespace scrivora::testing
