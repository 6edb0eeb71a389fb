#include "rtf/RtfKeyword.h"

#include "rtf/RtfWordTable.h"

namespace scrivora::rtf {

namespace {

using Table = RtfWordTable<RtfKeyword>;

using K = RtfKeyword;

constexpr Table kWords{
    {"ansicpg", K::AnsiCodePage},
    {"deff", K::DefaultFont},
    {"f", K::Font},
    {"fcharset", K::FontCharset},
    {"cpg", K::FontCodePage},
    {"plain", K::Plain},
    {"v", K::Hidden},
    {"uc", K::UnicodeSkip},
    {"u", K::Unicode},
    {"tab", K::Tab},
    {"line", K::Line},
    {"emdash", K::EmDash},
    {"endash", K::EnDash},
    {"bullet", K::Bullet},
    {"lquote", K::LeftQuote},
    {"rquote", K::RightQuote},
    {"ldblquote", K::LeftDoubleQuote},
    {"rdblquote", K::RightDoubleQuote},
    {"emspace", K::EmSpace},
    {"enspace", K::EnSpace},
    {"qmspace", K::QuarterEmSpace},
    {"zwj", K::ZeroWidthJoiner},
    {"zwnj", K::ZeroWidthNonJoiner},
    {"par", K::Par},
    {"sect", K::Sect},
    {"page", K::Page},
    {"pard", K::Pard},
    {"ql", K::AlignLeft},
    {"qr", K::AlignRight},
    {"qc", K::AlignCenter},
    {"qj", K::AlignJustify},
    {"li", K::LeftIndent},
    {"lin", K::LeftIndent},
    {"ri", K::RightIndent},
    {"rin", K::RightIndent},
    {"fi", K::FirstIndent},
    {"sb", K::SpaceBefore},
    {"sa", K::SpaceAfter},
    {"sl", K::LineSpacing},
    {"slmult", K::LineSpacingMultiple},
    {"tx", K::TabStop},
    {"tqr", K::TabRight},
    {"tqc", K::TabCenter},
    {"tqdec", K::TabDecimal},
    {"b", K::Bold},
    {"i", K::Italic},
    {"ul", K::Underline},
    {"ulnone", K::UnderlineNone},
    {"uld", K::UnderlineDotted},
    {"uldash", K::UnderlineDash},
    {"ulwave", K::UnderlineWave},
    {"uldb", K::Underline},
    {"ulw", K::Underline},
    {"ulth", K::Underline},
    {"strike", K::Strike},
    {"striked", K::Strike},
    {"sub", K::Subscript},
    {"super", K::Superscript},
    {"nosupersub", K::NoSuperSub},
    {"up", K::Up},
    {"dn", K::Down},
    {"cf", K::ForeColor},
    {"cb", K::BackColor},
    {"highlight", K::BackColor},
    {"chcbpat", K::BackColor},
    {"fs", K::FontSize},
    {"red", K::Red},
    {"green", K::Green},
    {"blue", K::Blue},
    {"trowd", K::RowDefaults},
    {"trgaph", K::RowGap},
    {"trleft", K::RowLeft},
    {"trqc", K::RowCenter},
    {"trqr", K::RowRight},
    {"cellx", K::CellRight},
    {"clbrdrt", K::CellBorderTop},
    {"clbrdrb", K::CellBorderBottom},
    {"clbrdrl", K::CellBorderLeft},
    {"clbrdrr", K::CellBorderRight},
    {"trbrdrt", K::RowBorderTop},
    {"trbrdrb", K::RowBorderBottom},
    {"trbrdrl", K::RowBorderLeft},
    {"trbrdrr", K::RowBorderRight},
    {"trbrdrh", K::RowBorderInside},
    {"trbrdrv", K::RowBorderInside},
    {"brdrt", K::ParagraphBorder},
    {"brdrb", K::ParagraphBorder},
    {"brdrl", K::ParagraphBorder},
    {"brdrr", K::ParagraphBorder},
    {"box", K::ParagraphBorder},
    {"brdrs", K::BorderSingle},
    {"brdrth", K::BorderSingle},
    {"brdrsh", K::BorderSingle},
    {"brdrdb", K::BorderDouble},
    {"brdrdot", K::BorderDotted},
    {"brdrdash", K::BorderDashed},
    {"brdrnone", K::BorderNone},
    {"brdrnil", K::BorderNone},
    {"brdrtbl", K::BorderNone},
    {"brdrw", K::BorderWidth},
    {"brdrcf", K::BorderColor},
    {"clvertalt", K::CellTop},
    {"clvertalc", K::CellMiddle},
    {"clvertalb", K::CellBottom},
    {"clcbpat", K::CellBackColor},
    {"trpaddl", K::RowPadding},
    {"trpaddr", K::RowPadding},
    {"trpaddt", K::RowPadding},
    {"trpaddb", K::RowPadding},
    {"intbl", K::InTable},
    {"itap", K::TableDepth},
    {"cell", K::Cell},
    {"row", K::Row},
    {"nestcell", K::NestedCell},
    {"nestrow", K::NestedRow},
    {"clmgf", K::CellMergeFirst},
    {"clmrg", K::CellMerged},
    {"clvmgf", K::CellMergeFirstVertical},
    {"clvmrg", K::CellMergedVertical},
    {"pngblip", K::PngBlip},
    {"jpegblip", K::JpegBlip},
    {"dibitmap", K::DibBitmap},
    {"wbitmap", K::WindowsBitmap},
    {"wmetafile", K::WindowsMetafile},
    {"emfblip", K::EmfBlip},
    {"picw", K::PictureWidth},
    {"pich", K::PictureHeight},
    {"picwgoal", K::PictureGoalWidth},
    {"pichgoal", K::PictureGoalHeight},
    {"picscalex", K::PictureScaleX},
    {"picscaley", K::PictureScaleY},
    {"macpict", K::MacPicture},
    {"pmmetafile", K::Os2Metafile},
    {"wbmbitspixel", K::BitmapBitsPerPixel},
    {"wbmplanes", K::BitmapPlanes},
    {"wbmwidthbytes", K::BitmapWidthBytes},
    {"pnlvlblt", K::NumberingBullet},
    {"pnlvlbody", K::NumberingBody},
    {"pnlvl", K::NumberingLevel},
    {"pndec", K::NumberingDecimal},
    {"pnlcltr", K::NumberingLowerLetter},
    {"pnucltr", K::NumberingUpperLetter},
    {"pnlcrm", K::NumberingLowerRoman},
    {"pnucrm", K::NumberingUpperRoman},
    {"pnstart", K::NumberingStart},
    {"ls", K::ListOverride},
    {"ilvl", K::ListLevelIndex},
    {"list", K::List},
    {"listlevel", K::ListLevel},
    {"levelnfc", K::LevelNumberFormat},
    {"levelnfcn", K::LevelNumberFormat},
    {"levelstartat", K::LevelStart},
    {"listid", K::ListId},
    {"listoverride", K::ListOverrideEntry},
};

}  // namespace

RtfKeyword keywordOf(QByteArrayView word) {
    const RtfKeyword* found = kWords.find(word);
    return found ? *found : RtfKeyword::Unknown;
}

char16_t characterOfSymbol(int symbol) {
    switch (symbol) {
        case '~':
            return u'\x00A0';
        case '-':
            return u'\x00AD';
        case '_':
            return u'\x2011';
        case '\\':
        case '{':
        case '}':
            return static_cast<char16_t>(symbol);
        default:
            return 0;
    }
}

}  // namespace scrivora::rtf
