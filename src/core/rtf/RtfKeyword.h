#pragma once

#include <QByteArrayView>

namespace scrivora::rtf {

// The control words some part of the codec acts on; synonyms share one value. Anything else is ignored.
enum class RtfKeyword : quint8 {
    Unknown,
    // The header and character sets
    AnsiCodePage,
    DefaultFont,
    Font,
    FontCharset,
    FontCodePage,
    Plain,
    Hidden,
    UnicodeSkip,
    Unicode,
    // Characters written as words
    Tab,
    Line,
    EmDash,
    EnDash,
    Bullet,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    EmSpace,
    EnSpace,
    QuarterEmSpace,
    ZeroWidthJoiner,
    ZeroWidthNonJoiner,
    // Paragraphs
    Par,
    Sect,
    Page,
    Pard,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineSpacingMultiple,
    TabStop,
    TabRight,
    TabCenter,
    TabDecimal,
    // Characters
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    UnderlineDotted,
    UnderlineDash,
    UnderlineWave,
    Strike,
    Subscript,
    Superscript,
    NoSuperSub,
    Up,
    Down,
    ForeColor,
    BackColor,
    FontSize,
    // The colour table
    Red,
    Green,
    Blue,
    // Tables
    RowDefaults,
    RowGap,
    RowLeft,
    RowCenter,
    RowRight,
    CellRight,
    CellBorderTop,
    CellBorderBottom,
    CellBorderLeft,
    CellBorderRight,
    RowBorderTop,
    RowBorderBottom,
    RowBorderLeft,
    RowBorderRight,
    RowBorderInside,
    ParagraphBorder,
    BorderSingle,
    BorderDouble,
    BorderDotted,
    BorderDashed,
    BorderNone,
    BorderWidth,
    BorderColor,
    CellTop,
    CellMiddle,
    CellBottom,
    CellBackColor,
    RowPadding,
    InTable,
    TableDepth,
    Cell,
    Row,
    NestedCell,
    NestedRow,
    CellMergeFirst,
    CellMerged,
    CellMergeFirstVertical,
    CellMergedVertical,
    // Pictures
    PngBlip,
    JpegBlip,
    DibBitmap,
    WindowsBitmap,
    WindowsMetafile,
    EmfBlip,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    MacPicture,
    Os2Metafile,
    BitmapBitsPerPixel,
    BitmapPlanes,
    BitmapWidthBytes,
    // Lists
    NumberingBullet,
    NumberingBody,
    NumberingLevel,
    NumberingDecimal,
    NumberingLowerLetter,
    NumberingUpperLetter,
    NumberingLowerRoman,
    NumberingUpperRoman,
    NumberingStart,
    ListOverride,
    ListLevelIndex,
    List,
    ListLevel,
    LevelNumberFormat,
    LevelStart,
    ListId,
    ListOverrideEntry,
};

RtfKeyword keywordOf(QByteArrayView word);

// The character a word such as \emdash stands for; 0 for words that stand for none. Inline, as it is
// asked about most control words.
constexpr char16_t characterOf(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::Tab:
            return u'\t';
        case RtfKeyword::Line:
            return u'\x2028';
        case RtfKeyword::EmDash:
            return u'\x2014';
        case RtfKeyword::EnDash:
            return u'\x2013';
        case RtfKeyword::Bullet:
            return u'\x2022';
        case RtfKeyword::LeftQuote:
            return u'\x2018';
        case RtfKeyword::RightQuote:
            return u'\x2019';
        case RtfKeyword::LeftDoubleQuote:
            return u'\x201C';
        case RtfKeyword::RightDoubleQuote:
            return u'\x201D';
        case RtfKeyword::EmSpace:
            return u'\x2003';
        case RtfKeyword::EnSpace:
            return u'\x2002';
        case RtfKeyword::QuarterEmSpace:
            return u'\x2005';
        case RtfKeyword::ZeroWidthJoiner:
            return u'\x200D';
        case RtfKeyword::ZeroWidthNonJoiner:
            return u'\x200C';
        default:
            return 0;
    }
}
// The character of a control symbol such as \~; 0 for symbols that stand for none.
char16_t characterOfSymbol(int symbol);

}  // namespace scrivora::rtf
