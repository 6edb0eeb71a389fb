#include "editor/rtf/EnhancedMetafileRecords.h"

#include "editor/rtf/LittleEndian.h"
#include "editor/rtf/WindowsMetafileBitmaps.h"

#include <QtEndian>

#include <array>

namespace scrivora::rtf {

namespace {

constexpr quint32 kSignature = 0x464D4520;  // " EMF"
constexpr qsizetype kHeaderWithPixelFormat = 100;
constexpr quint32 kNoRectangle = 0x0100;      // ETO_NO_RECT
constexpr quint32 kSmallCharacters = 0x0200;  // ETO_SMALL_CHARS
constexpr quint32 kPairedSpacing = 0x2000;    // ETO_PDY
constexpr quint32 kGlyphNumbers = 0x0010;     // ETO_GLYPH_INDEX
constexpr qsizetype kTextOptionsAt = 52;
constexpr quint32 kTriangles = 2;             // GRADIENT_FILL_TRIANGLE
constexpr qsizetype kRegionHeader = 32;

// The record types whose contents are checked beyond their fixed fields.
enum RecordType : quint32 {
    EmrHeader = 1,
    EmrPolyBezier = 2,
    EmrPolylineTo = 6,
    EmrPolyPolyline = 7,
    EmrPolyPolygon = 8,
    EmrEof = 14,
    EmrCreatePalette = 49,
    EmrSetPaletteEntries = 50,
    EmrPolyDraw = 56,
    EmrComment = 70,
    EmrFillRgn = 71,
    EmrFrameRgn = 72,
    EmrInvertRgn = 73,
    EmrPaintRgn = 74,
    EmrExtSelectClipRgn = 75,
    EmrBitBlt = 76,
    EmrStretchBlt = 77,
    EmrMaskBlt = 78,
    EmrPlgBlt = 79,
    EmrSetDiBitsToDevice = 80,
    EmrStretchDiBits = 81,
    EmrExtTextOutA = 83,
    EmrExtTextOutW = 84,
    EmrPolyBezier16 = 85,
    EmrPolylineTo16 = 89,
    EmrPolyPolyline16 = 90,
    EmrPolyPolygon16 = 91,
    EmrPolyDraw16 = 92,
    EmrCreateMonoBrush = 93,
    EmrCreateDibPatternBrushPt = 94,
    EmrExtCreatePen = 95,
    EmrSmallTextOut = 108,
    EmrAlphaBlend = 114,
    EmrTransparentBlt = 116,
    EmrGradientFill = 118,
};

// The size of each type's fixed fields, its 8-byte type and size included (MS-EMF 2.3), by type number;
// 8 for the types that have none, are undefined or that the library passes over.
// clang-format off
constexpr std::array<quint8, EnhancedMetafileRecords::LastType + 1> kFixedSize = {
    //  -  HEADER POLYBEZIER POLYGON POLYLINE POLYBEZIERTO POLYLINETO POLYPOLYLINE POLYPOLYGON SETWINDOWEXTEX
    0, 88, 28, 28, 28, 28, 28, 32, 32, 16,
    // SETWINDOWORGEX SETVIEWPORTEXTEX SETVIEWPORTORGEX SETBRUSHORGEX EOF SETPIXELV SETMAPPERFLAGS
    // SETMAPMODE SETBKMODE SETPOLYFILLMODE
    16, 16, 16, 16, 20, 20, 12, 12, 12, 12,
    // SETROP2 SETSTRETCHBLTMODE SETTEXTALIGN SETCOLORADJUSTMENT SETTEXTCOLOR SETBKCOLOR OFFSETCLIPRGN
    // MOVETOEX SETMETARGN EXCLUDECLIPRECT
    12, 12, 12, 32, 12, 12, 16, 16, 8, 24,
    // INTERSECTCLIPRECT SCALEVIEWPORTEXTEX SCALEWINDOWEXTEX SAVEDC RESTOREDC SETWORLDTRANSFORM
    // MODIFYWORLDTRANSFORM SELECTOBJECT CREATEPEN CREATEBRUSHINDIRECT
    24, 24, 24, 8, 12, 32, 36, 12, 28, 24,
    // DELETEOBJECT ANGLEARC ELLIPSE RECTANGLE ROUNDRECT ARC CHORD PIE SELECTPALETTE CREATEPALETTE
    12, 28, 24, 24, 32, 40, 40, 40, 12, 16,
    // SETPALETTEENTRIES RESIZEPALETTE REALIZEPALETTE EXTFLOODFILL LINETO ARCTO POLYDRAW SETARCDIRECTION
    // SETMITERLIMIT BEGINPATH
    20, 16, 8, 24, 16, 40, 28, 12, 12, 8,
    // ENDPATH CLOSEFIGURE FILLPATH STROKEANDFILLPATH STROKEPATH FLATTENPATH WIDENPATH SELECTCLIPPATH
    // ABORTPATH (undefined)
    8, 8, 24, 24, 24, 8, 8, 12, 8, 8,
    // COMMENT FILLRGN FRAMERGN INVERTRGN PAINTRGN EXTSELECTCLIPRGN BITBLT STRETCHBLT MASKBLT PLGBLT
    12, 32, 40, 28, 28, 16, 100, 108, 128, 140,
    // SETDIBITSTODEVICE STRETCHDIBITS EXTCREATEFONTINDIRECTW EXTTEXTOUTA EXTTEXTOUTW POLYBEZIER16
    // POLYGON16 POLYLINE16 POLYBEZIERTO16 POLYLINETO16
    76, 80, 104, 76, 76, 28, 28, 28, 28, 28,
    // POLYPOLYLINE16 POLYPOLYGON16 POLYDRAW16 CREATEMONOBRUSH CREATEDIBPATTERNBRUSHPT EXTCREATEPEN
    // POLYTEXTOUTA POLYTEXTOUTW SETICMMODE CREATECOLORSPACE
    32, 32, 28, 32, 32, 52, 8, 8, 12, 12,
    // SETCOLORSPACE DELETECOLORSPACE GLSRECORD GLSBOUNDEDRECORD PIXELFORMAT DRAWESCAPE EXTESCAPE
    // (undefined) SMALLTEXTOUT FORCEUFIMAPPING
    12, 12, 8, 8, 48, 8, 8, 8, 36, 8,
    // NAMEDESCAPE COLORCORRECTPALETTE SETICMPROFILEA SETICMPROFILEW ALPHABLEND SETLAYOUT TRANSPARENTBLT
    // (undefined) GRADIENTFILL SETLINKEDUFIS
    8, 8, 8, 8, 108, 12, 108, 8, 36, 8,
    // SETTEXTJUSTIFICATION COLORMATCHTOTARGETW CREATECOLORSPACEW
    16, 8, 12,
};
// clang-format on

// One record's bytes, its size field included.
class Record {
public:
    explicit Record(QByteArrayView bytes) : bytes_(bytes) {}

    quint32 at(qsizetype offset) const { return le32(bytes_, offset); }
    quint16 at16(qsizetype offset) const { return le16(bytes_, offset); }

    // `count` items of `unit` bytes from `offset` lie inside the record.
    bool holds(qint64 offset, qint64 count, qint64 unit) const {
        return count == 0 || (offset >= 0 && offset + count * unit <= bytes_.size());
    }

    // The bitmap whose header and bits the four fields at `fields` place: inside the record and sound.
    bool holdsBitmap(qsizetype fields) const {
        const quint32 infoAt = at(fields), infoSize = at(fields + 4);
        const quint32 bitsAt = at(fields + 8), bitsSize = at(fields + 12);
        if (!holds(infoAt, infoSize, 1) || !holds(bitsAt, bitsSize, 1)) return false;
        if (infoSize == 0) return true;  // no bitmap: a pattern or a raster operation alone
        const QByteArrayView bits = bitsSize == 0 ? QByteArrayView() : bytes_.sliced(bitsAt, bitsSize);
        return WindowsMetafileBitmaps::isSound(bytes_.sliced(infoAt, infoSize), bits);
    }

    // Region data of `size` bytes at `offset`: a header, then as many rectangles as it counts.
    bool holdsRegion(qsizetype offset, quint32 size) const {
        if (size == 0) return true;
        return holds(offset, size, 1) && size >= kRegionHeader &&
               kRegionHeader + qint64(at(offset + 8)) * 16 <= size;
    }

    // A count of polygons, a count of points, each polygon's count, then the points.
    bool holdsPolygons(qint64 pointSize) const {
        const quint32 polygons = at(24), points = at(28);
        if (!holds(32, polygons, 4) || !holds(32 + qint64(polygons) * 4, points, pointSize)) return false;
        qint64 counted = 0;
        for (quint32 i = 0; i < polygons; ++i) counted += at(32 + qsizetype(i) * 4);
        return counted <= points;
    }

    // EMRTEXT: the characters and the spacing of each, at their offsets.
    bool holdsText(qint64 characterSize) const {
        const quint32 characters = at(44), textAt = at(48), options = at(52);
        const quint32 spacingAt = at(options & kNoRectangle ? 56 : 72);
        const qint64 spacingSize = options & kPairedSpacing ? 8 : 4;
        return holds(textAt, characters, characterSize) && holds(spacingAt, characters, spacingSize);
    }

    // The bounds unless left out, then the characters, one byte each or two.
    bool holdsSmallText() const {
        const quint32 characters = at(16), options = at(20);
        const qsizetype textAt = options & kNoRectangle ? 36 : 52;
        return textAt <= bytes_.size() && holds(textAt, characters, options & kSmallCharacters ? 1 : 2);
    }

    // Vertices, then rectangles or triangles by their corners' vertex numbers.
    bool holdsGradient() const {
        const quint32 vertices = at(24), shapes = at(28), mode = at(32);
        if (mode > kTriangles) return false;
        const qint64 corners = mode == kTriangles ? 3 : 2;
        const qint64 shapesAt = 36 + qint64(vertices) * 16;
        if (!holds(36, vertices, 16) || !holds(shapesAt, shapes, corners * 4)) return false;
        for (qint64 corner = 0; corner < shapes * corners; ++corner)
            if (at(shapesAt + corner * 4) >= vertices) return false;
        return true;
    }

    // A description placed but empty is read up to a terminator, wherever that lies: it must hold a
    // character at least.
    bool holdsHeaderParts() const {
        const quint32 descriptionSize = at(60), descriptionAt = at(64);
        if (at(40) != kSignature || (descriptionAt != 0 && descriptionSize == 0)) return false;
        if (!holds(descriptionAt, descriptionSize, 2)) return false;
        return bytes_.size() < kHeaderWithPixelFormat || holds(at(92), at(88), 1);
    }

private:
    QByteArrayView bytes_;
};

bool holdsWhatItClaims(quint32 type, const Record& record) {
    if (type >= EmrPolyBezier && type <= EmrPolylineTo) return record.holds(28, record.at(24), 8);
    if (type >= EmrPolyBezier16 && type <= EmrPolylineTo16) return record.holds(28, record.at(24), 4);
    switch (type) {
        case EmrHeader:
            return record.holdsHeaderParts();
        case EmrPolyPolyline:
        case EmrPolyPolygon:
            return record.holdsPolygons(8);
        case EmrPolyPolyline16:
        case EmrPolyPolygon16:
            return record.holdsPolygons(4);
        case EmrPolyDraw:
            return record.holds(28, record.at(24), 9);  // the points, then a type byte each
        case EmrPolyDraw16:
            return record.holds(28, record.at(24), 5);
        case EmrEof:
            return record.holds(record.at(12), record.at(8), 4);  // the palette
        case EmrCreatePalette:
            return record.holds(16, record.at16(14), 4);
        case EmrSetPaletteEntries:
            return record.holds(20, record.at(16), 4);
        case EmrComment:
            return record.holds(12, record.at(8), 1);
        case EmrFillRgn:
            return record.holdsRegion(32, record.at(24));
        case EmrFrameRgn:
            return record.holdsRegion(40, record.at(24));
        case EmrInvertRgn:
        case EmrPaintRgn:
            return record.holdsRegion(28, record.at(24));
        case EmrExtSelectClipRgn:
            return record.holdsRegion(16, record.at(8));
        case EmrBitBlt:
        case EmrStretchBlt:
        case EmrAlphaBlend:
        case EmrTransparentBlt:
            return record.holdsBitmap(84);
        case EmrMaskBlt:
            return record.holdsBitmap(84) && record.holdsBitmap(112);  // the source, the mask
        case EmrPlgBlt:
            return record.holdsBitmap(96) && record.holdsBitmap(124);
        case EmrSetDiBitsToDevice:
        case EmrStretchDiBits:
            return record.holdsBitmap(48);
        case EmrCreateMonoBrush:
        case EmrCreateDibPatternBrushPt:
            return record.holdsBitmap(16);
        case EmrExtCreatePen:
            return record.holdsBitmap(12) && record.holds(52, record.at(48), 4);  // the style entries
        case EmrExtTextOutA:
            return record.holdsText(1);
        case EmrExtTextOutW:
            return record.holdsText(2);
        case EmrSmallTextOut:
            return record.holdsSmallText();
        case EmrGradientFill:
            return record.holdsGradient();
        default:
            return true;
    }
}

}  // namespace

bool EnhancedMetafileRecords::isSafeToPlay(QByteArrayView metafile) {
    for (qsizetype at = 0; at + 8 <= metafile.size();) {
        const quint32 type = le32(metafile, at);
        const quint32 size = le32(metafile, at + 4);
        if ((type == EmrHeader) != (at == 0) || type > LastType || type == 0) return false;
        if (size % 4 != 0 || size < kFixedSize[type] || size > metafile.size() - at) return false;
        if (!holdsWhatItClaims(type, Record(metafile.sliced(at, size)))) return false;
        if (type == EmrEof) return true;
        at += size;
    }
    return false;
}

void EnhancedMetafileRecords::dropGlyphNumberText(QByteArray& metafile) {
    for (qsizetype at = 0; at + 8 <= metafile.size();) {
        const quint32 type = le32(metafile, at);
        const quint32 size = le32(metafile, at + 4);
        if (type == EmrEof || size == 0) return;
        const bool text = type == EmrExtTextOutA || type == EmrExtTextOutW;
        if (text && le32(metafile, at + kTextOptionsAt) & kGlyphNumbers) {
            // A comment of the record's size whose first word names no kind the library reads on.
            qToLittleEndian<quint32>(EmrComment, metafile.data() + at);
            qToLittleEndian<quint32>(size - 12, metafile.data() + at + 8);
            qToLittleEndian<quint32>(0, metafile.data() + at + 12);
        }
        at += size;
    }
}

}  // namespace scrivora::rtf
