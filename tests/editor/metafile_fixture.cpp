#include "metafile_fixture.h"

#include <QtEndian>

#include <initializer_list>

namespace scrivora::testing {

namespace {

constexpr quint32 Blue = 0x00FF0000;  // COLORREF: 0x00BBGGRR
constexpr quint32 Red = 0x000000FF;

void put16(QByteArray& out, int value) {
    char bytes[2];
    qToLittleEndian<quint16>(quint16(value), bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

// A WMF record: its size in 16-bit words, its function, its parameters (16-bit words).
void wmfRecord(QByteArray& out, int function, std::initializer_list<int> words) {
    put32(out, quint32(3 + words.size()));
    put16(out, function);
    for (const int word : words) put16(out, word);
}

void emfRecord(QByteArray& out, quint32 type, std::initializer_list<quint32> values) {
    put32(out, type);
    put32(out, quint32(8 + 4 * values.size()));
    for (const quint32 value : values) put32(out, value);
}

// The placeable header, `size` pixels at 96 per inch, and the metafile header before `records`.
QByteArray withHeaders(const QByteArray& records, QSize size, int objects) {
    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7);
    for (const int word : {0, 0, 0, size.width(), size.height(), 96, 0, 0}) put16(placeable, word);
    quint16 checksum = 0;
    for (int at = 0; at < 20; at += 2) checksum ^= qFromLittleEndian<quint16>(placeable.constData() + at);
    put16(placeable, checksum);

    QByteArray header;
    put16(header, 1);       // in memory
    put16(header, 9);       // header words
    put16(header, 0x0300);  // version
    put32(header, quint32((18 + records.size()) / 2));
    put16(header, objects);
    put32(header, quint32(records.size() / 2));  // largest record, words: no more than all of them
    put16(header, 0);
    return placeable + header + records;
}

}  // namespace

QByteArray makeWindowsMetafile(QSize size) {
    const int w = size.width(), h = size.height();
    QByteArray records;
    wmfRecord(records, 0x020B, {0, 0});                                       // META_SETWINDOWORG y, x
    wmfRecord(records, 0x020C, {h, w});                                       // META_SETWINDOWEXT y, x
    wmfRecord(records, 0x02FC, {0, int(Blue & 0xFFFF), int(Blue >> 16), 0});  // CREATEBRUSHINDIRECT
    wmfRecord(records, 0x012D, {0});                                          // SELECTOBJECT 0
    wmfRecord(records, 0x041B, {h, w / 2, 0, 0});  // META_RECTANGLE bottom, right, top, left
    wmfRecord(records, 0x02FC, {0, int(Red & 0xFFFF), int(Red >> 16), 0});
    wmfRecord(records, 0x012D, {1});
    wmfRecord(records, 0x0418, {h, w, 0, w / 2});  // META_ELLIPSE
    wmfRecord(records, 0x0000, {});                // META_EOF

    return withHeaders(records, size, 2);
}

QByteArray makeBitmapMetafile(quint16 function, const QByteArray& dib) {
    QByteArray records;
    switch (function) {
        case 0x0142:  // META_DIBCREATEPATTERNBRUSH style, usage
            wmfRecord(records, function, {0, 0});
            break;
        case 0x0D33:  // META_SETDIBTODEV usage, scans, first scan, y, x of the DIB, height, width, y, x
            wmfRecord(records, function, {0, 2, 0, 0, 0, 2, 4, 0, 0});
            break;
        case 0x0940:  // META_DIBBITBLT raster operation, y, x of the source, height, width, y, x
            wmfRecord(records, function, {0x0020, 0x00CC, 0, 0, 2, 4, 0, 0});
            break;
        case 0x0B41:  // META_DIBSTRETCHBLT raster operation, the source's size and place, the destination's
            wmfRecord(records, function, {0x0020, 0x00CC, 2, 4, 0, 0, 2, 4, 0, 0});
            break;
        default:  // META_STRETCHDIB as META_DIBSTRETCHBLT, with the colour usage after the raster operation
            wmfRecord(records, function, {0x0020, 0x00CC, 0, 2, 4, 0, 0, 2, 4, 0, 0});
    }
    records.append(dib);
    if (dib.size() % 2) records.append('\0');
    qToLittleEndian<quint32>(quint32(records.size() / 2), records.data());
    if (function == 0x0142) {
        wmfRecord(records, 0x012D, {0});           // SELECTOBJECT
        wmfRecord(records, 0x041B, {2, 4, 0, 0});  // META_RECTANGLE
    }
    wmfRecord(records, 0x0000, {});
    return withHeaders(records, QSize(4, 2), 1);
}

QByteArray enhancedMetafileRecord(quint32 type, std::initializer_list<quint32> fields,
                                  const QByteArray& tail) {
    QByteArray record;
    emfRecord(record, type, fields);
    record += tail;
    qToLittleEndian<quint32>(quint32(record.size()), record.data() + 4);
    return record;
}

QByteArray makeEnhancedMetafile(QSize size) {
    const quint32 w = quint32(size.width()), h = quint32(size.height());
    return makeEnhancedMetafile(
        size, {
                  enhancedMetafileRecord(39, {1, 0, Blue, 0}),   // EMR_CREATEBRUSHINDIRECT
                  enhancedMetafileRecord(37, {1}),               // EMR_SELECTOBJECT
                  enhancedMetafileRecord(43, {0, 0, w / 2, h}),  // EMR_RECTANGLE
                  enhancedMetafileRecord(39, {2, 0, Red, 0}), enhancedMetafileRecord(37, {2}),
                  enhancedMetafileRecord(42, {w / 2, 0, w, h}),  // EMR_ELLIPSE
              });
}

QByteArray makeEnhancedMetafile(QSize size, const QList<QByteArray>& body) {
    const quint32 w = quint32(size.width()), h = quint32(size.height());
    QByteArray records = body.join();
    emfRecord(records, 14, {0, 16, 20});  // EMR_EOF

    constexpr quint32 HeaderSize = 88;
    const quint32 total = HeaderSize + quint32(records.size());
    QByteArray header;
    put32(header, 1);  // EMR_HEADER
    put32(header, HeaderSize);
    for (const quint32 value : {0u, 0u, w - 1, h - 1}) put32(header, value);  // bounds, pixels
    for (const quint32 value : {0u, 0u, w * 2540 / 96, h * 2540 / 96}) put32(header, value);  // 0.01 mm
    put32(header, 0x464D4520);                                                                // " EMF"
    put32(header, 0x10000);
    put32(header, total);
    put32(header, quint32(body.size() + 2));  // records, the header and EOF included
    put16(header, 3);                         // handles
    put16(header, 0);
    for (const quint32 value : {0u, 0u, 0u}) put32(header, value);              // description, palette
    for (const quint32 value : {960u, 960u, 254u, 254u}) put32(header, value);  // 96 dpi device
    return header + records;
}

}  // namespace scrivora::testing
