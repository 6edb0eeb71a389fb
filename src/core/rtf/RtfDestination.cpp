#include "rtf/RtfDestination.h"

#include "rtf/RtfWordTable.h"

namespace scrivora::rtf {

namespace {

using D = RtfDestination;

constexpr std::pair<std::string_view, RtfDestination> kSpellings[] = {
    {"fonttbl", D::FontTable},
    {"fname", D::FontAltName},
    {"colortbl", D::ColorTable},
    {"pict", D::Picture},
    {"field", D::Field},
    {"fldinst", D::FieldInstruction},
    {"fldrslt", D::FieldResult},
    {"pn", D::Numbering},
    {"pntxtb", D::NumberingTextBefore},
    {"pntxta", D::NumberingTextAfter},
    {"listtable", D::ListTable},
    {"listoverridetable", D::ListOverrideTable},
    {"leveltext", D::ListLevelText},
    {"shp", D::Invisible},
    {"shpinst", D::Invisible},
    {"sp", D::Invisible},
    {"sn", D::Invisible},
    {"sv", D::Invisible},
    {"upr", D::Invisible},
    {"shptxt", D::Transparent},
    // An object's data and class are skipped and its result shown; text of its own, as a group left
    // open to the end of the document holds, shows too.
    {"object", D::Transparent},
    {"result", D::Transparent},
    {"ud", D::Transparent},
    {"shppict", D::Transparent},
    {"nesttableprops", D::Transparent},
    {"pntext", D::ListLabel},
    {"listtext", D::ListLabel},
    // The fallback copies of pictures, shapes and nested tables, and document parts that are not the
    // record's text.
    {"nonshppict", D::Skipped},
    {"shprslt", D::Skipped},
    {"nonesttables", D::Skipped},
    {"levelnumbers", D::Skipped},
    {"listname", D::Skipped},
    {"stylesheet", D::Skipped},
    {"info", D::Skipped},
    {"header", D::Skipped},
    {"headerl", D::Skipped},
    {"headerr", D::Skipped},
    {"headerf", D::Skipped},
    {"footer", D::Skipped},
    {"footerl", D::Skipped},
    {"footerr", D::Skipped},
    {"footerf", D::Skipped},
    {"footnote", D::Skipped},
    {"annotation", D::Skipped},
    {"atnid", D::Skipped},
    {"atnauthor", D::Skipped},
    {"objdata", D::Skipped},
    {"objclass", D::Skipped},
    {"xe", D::Skipped},
    {"tc", D::Skipped},
    {"txe", D::Skipped},
    {"rxe", D::Skipped},
    {"ftnsep", D::Skipped},
    {"ftnsepc", D::Skipped},
    {"aftnsep", D::Skipped},
    {"aftnsepc", D::Skipped},
    {"ftncn", D::Skipped},
    {"aftncn", D::Skipped},
    {"themedata", D::Skipped},
    {"colorschememapping", D::Skipped},
    {"latentstyles", D::Skipped},
    {"datastore", D::Skipped},
    {"xmlnstbl", D::Skipped},
    {"rsidtbl", D::Skipped},
    {"generator", D::Skipped},
    {"mmathPr", D::Skipped},
    {"listpicture", D::Skipped},
    {"revtbl", D::Skipped},
    {"filetbl", D::Skipped},
    {"pgdsctbl", D::Skipped},
    {"panose", D::Skipped},
    {"falt", D::Skipped},
    {"bkmkstart", D::Skipped},
    {"bkmkend", D::Skipped},
    {"template", D::Skipped},
    {"userprops", D::Skipped},
    {"docvar", D::Skipped},
    {"pnseclvl", D::Skipped},
};

constexpr RtfWordTable<RtfDestination> kWords(kSpellings);

}  // namespace

RtfDestination destinationOf(QByteArrayView word, bool& known) {
    const RtfDestination* found = kWords.find(word);
    // An unknown word also yields Body, so only `known` tells it apart from a real Body.
    known = found != nullptr;
    return known ? *found : RtfDestination::Body;
}

RtfDestination destinationIn(RtfDestination named, RtfDestination parent) {
    // Inside Body or FieldResult, a Transparent group keeps that destination. Inside Invisible
    // shape properties it becomes Body, so the text box's text shows.
    if (named == RtfDestination::Transparent) return isVisible(parent) ? parent : RtfDestination::Body;
    // Outside the font table, an alternative font name is dropped, not shown as text.
    if (named == RtfDestination::FontAltName && parent != RtfDestination::FontTable)
        return RtfDestination::Skipped;
    return named;
}

}  // namespace scrivora::rtf
