/*
 * Generates a large test document from a seeded mt19937, so the same seed always gives the same
 * bytes. Records are nested in sections of ten subsections of twenty items each; each item's body
 * is an RTF record of at least 4000 bytes built from paragraphs and three-by-three tables, whose
 * words are drawn from one fixed list. The bodies are escaped before they are embedded in the XML,
 * and every seventh item gets two tags.
 */
#include "support/document_builder_fixture.h"

#include <algorithm>
#include <random>

namespace scrivora::testing {

namespace {

// The words are RTF text; some are written as \'hh escapes under the code page that the record
// header declares.
const char* const kWords[] = {
    "\\'e7\\'e0\\'ec\\'e5\\'f2\\'ea\\'e0",
    "\\'f2\\'e5\\'ea\\'f1\\'f2",
    "\\'ea\\'ee\\'e4",
    "\\'f4\\'f3\\'ed\\'ea\\'f6\\'e8\\'ff",
    "\\'ef\\'f0\\'e8\\'ec\\'e5\\'f0",
    "note",
    "function",
    "return",
    "value",
    "std::vector",
    "template",
    "\\'e4\\'e0\\'ed\\'ed\\'fb\\'e5",
    "list",
    "query",
    "index",
};

QByteArray paragraph(std::mt19937& random, int words) {
    QByteArray text = "\\pard\\f0\\fs20 ";
    for (int i = 0; i < words; ++i) {
        // Only style 0 of 23 bolds the word, so about one word in 23 is wrapped in \b … \b0.
        const int style = static_cast<int>(random() % 23);
        if (style == 0) text += "\\b ";
        text += kWords[random() % std::size(kWords)];
        if (style == 0) text += "\\b0";
        text += ' ';
    }
    return text + "\\par\r\n";
}

QByteArray table(std::mt19937& random) {
    QByteArray text;
    for (int row = 0; row < 3; ++row) {
        text += "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl ";
        for (int cell = 0; cell < 3; ++cell)
            text += QByteArray(kWords[random() % std::size(kWords)]) + "\\cell ";
        text += "\\row\r\n";
    }
    return text;
}

QByteArray recordRtf(std::mt19937& random) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Tahoma;}"
        "{\\f1\\fmodern\\fcharset204 Courier New;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1 ";
    // Blocks are added until 4000 bytes are reached, so a record overshoots by at most one block;
    // about one block in six is a table.
    while (rtf.size() < 4000) {
        rtf += random() % 6 == 0 ? table(random) : paragraph(random, 40);
    }
    return rtf + "}\r\n";
}

// '&' is replaced first, so the entities added for '<' and '>' are not escaped a second time.
QByteArray escaped(QByteArray text) {
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

}  // namespace

QByteArray generateDocumentXml(int records, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><helpcontents update_date=\"02.07.2015 10:00:00\">";
    const int perSubsection = 20;
    const int subsectionsPerSection = 10;
    // `made` counts items across all loops and ends each one, so the last section and subsection
    // may be partial: 250 records give 200 in section 1 and then subsections of 20, 20 and 10.
    for (int made = 0, section = 0; made < records; ++section) {
        xml += "<section title=\"Раздел " + QByteArray::number(section + 1) + "\">";
        for (int sub = 0; sub < subsectionsPerSection && made < records; ++sub) {
            xml += "<subsection title=\"Параграф " + QByteArray::number(sub + 1) + "\">";
            for (int i = 0; i < perSubsection && made < records; ++i, ++made) {
                xml += "<item title=\"Запись " + QByteArray::number(made + 1) +
                       "\" date=\"01.07.2015 10:00:00\"";
                // `made` starts at zero, so records 1, 8, 15, … carry the tags.
                if (made % 7 == 0) xml += " tag1=\"c++\" tag2=\"заметка\"";
                xml += ">" + escaped(recordRtf(random)) + "</item>";
            }
            xml += "</subsection>";
        }
        xml += "</section>";
    }
    return xml + "</helpcontents>";
}

}  // namespace scrivora::testing
