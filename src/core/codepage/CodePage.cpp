/*
 * Maps Windows code page numbers and names to CodePage objects and converts between their bytes
 * and UTF-16. Compiled-in single-byte tables sit in kPages and UTF-8 in kUtf8Page; any other
 * positive number goes to iconvCodePage. decode reads the byte table, or the pair table after a
 * lead byte. encode asks fromUnicode, which uses a reverse table for kPages entries and otherwise
 * searches the byte table.
 */
#include "codepage/CodePage.h"

#include "codepage/CodePageTables.h"
#include "codepage/IconvCodePages.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace scrivora {

namespace {

// byNumber searches this array in order, and reverseTable uses its address range to tell whether a
// page is one of these.
const CodePage kPages[] = {
    {874, codepage_tables::cp874},   {1250, codepage_tables::cp1250}, {1251, codepage_tables::cp1251},
    {1252, codepage_tables::cp1252}, {1253, codepage_tables::cp1253}, {1254, codepage_tables::cp1254},
    {1255, codepage_tables::cp1255}, {1256, codepage_tables::cp1256}, {1257, codepage_tables::cp1257},
    {1258, codepage_tables::cp1258},
};

// UTF-8 byte by byte: ASCII is itself, every other byte a part of a longer character.
const std::array<char16_t, 256> kUtf8Bytes = [] {
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) table[byte] = byte < 0x80 ? char16_t(byte) : u'\xFFFD';
    return table;
}();

const CodePage kUtf8Page(CodePage::Utf8, kUtf8Bytes);

// The byte of every character above 0x7F, 0 for one the code page lacks; where two bytes stand for
// a character, the first.
using ReverseTable = std::vector<unsigned char>;

ReverseTable buildReverseTable(const CodePage& page) {
    ReverseTable reverse(0x10000, 0);
    // Walking down from 0xFF means that when two bytes give one character, the lower byte is
    // written last and kept.
    for (int byte = 0xFF; byte >= 0x80; --byte) {
        const char16_t ch = page.toUnicode(static_cast<unsigned char>(byte));
        // ASCII and U+FFFD are left out, because fromUnicode handles ASCII itself and never
        // encodes U+FFFD.
        if (ch >= 0x80 && ch != 0xFFFD) reverse[ch] = static_cast<unsigned char>(byte);
    }
    return reverse;
}

// A look-up for each letter written, so a table indexed by the character; those of the compiled-in
// code pages are built once, thread-safely. Nothing is written in the others, so they go without.
const ReverseTable* reverseTable(const CodePage& page) {
    static const std::vector<ReverseTable> tables = [] {
        std::vector<ReverseTable> all;
        for (const CodePage& each : kPages) all.push_back(buildReverseTable(each));
        return all;
    }();
    // std::less gives a total order over pointers, so comparing an address outside the array is
    // well defined.
    const std::less<const CodePage*> before;
    if (before(&page, std::begin(kPages)) || !before(&page, std::end(kPages))) return nullptr;
    return &tables[static_cast<size_t>(&page - std::begin(kPages))];
}

int numberFromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Each matching prefix is tried in turn: "CP1251" lowers to "cp1251", matches "cp" and gives
    // 1251.
    for (std::string_view prefix : {"windows-", "x-cp", "cp", "ms-", "windows"}) {
        if (lower.starts_with(prefix)) {
            const std::string digits = lower.substr(prefix.size());
            // At most five digits keeps std::stoi within int range; longer runs and non-digits
            // fall through to -1.
            if (!digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit) && digits.size() <= 5)
                return std::stoi(digits);
        }
    }
    if (lower == "tis-620") return 874;
    // -1 makes byNumber return nullptr, because no table has that number and iconvCodePage is
    // asked only for positive numbers.
    return -1;
}

}  // namespace

CodePage::CodePage(int number, const std::array<char16_t, 256>& table, const DoubleBytePairs* pairs)
    : number_(number), table_(table), pairs_(pairs) {}

const CodePage* CodePage::byNumber(int number) {
    for (const CodePage& page : kPages)
        if (page.number() == number) return &page;
    if (number == Utf8) return &kUtf8Page;
    return number > 0 ? iconvCodePage(number) : nullptr;
}

const CodePage* CodePage::byName(std::string_view name) {
    return byNumber(numberFromName(name));
}

const CodePage& CodePage::windows1251() {
    return *byNumber(1251);
}

QString CodePage::decode(QByteArrayView bytes) const {
    if (isUtf8()) return QString::fromUtf8(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // A lead byte with no byte after it falls to the single-byte table; with a following byte,
        // the pair makes one QChar.
        if (isLeadByte(byte) && i + 1 < bytes.size())
            *out++ = QChar(toUnicode(byte, static_cast<unsigned char>(bytes[++i])));
        else
            *out++ = QChar(table_[byte]);
    }
    // Pairs write one QChar for two bytes, so the string shrinks: the bytes 41 81 40 42, with 81 a
    // lead byte, give three characters.
    text.truncate(out - text.constData());
    return text;
}

QByteArray CodePage::encode(QStringView text, char replacement) const {
    // Each character becomes one byte, so the result is exactly as long as the text.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (QChar ch : text) {
        const int byte = fromUnicode(ch.unicode());
        *out++ = byte < 0 ? replacement : static_cast<char>(byte);
    }
    return bytes;
}

int CodePage::fromUnicode(char16_t ch) const {
    if (ch < 0x80) return table_[ch] == ch ? ch : -1;
    const ReverseTable* reverse = reverseTable(*this);
    if (!reverse) {
        // Pages outside kPages have no reverse table, so the upper half is searched and the lowest
        // matching byte wins.
        const auto found = std::find(table_.begin() + 0x80, table_.end(), ch);
        return ch == 0xFFFD || found == table_.end() ? -1 : int(found - table_.begin());
    }
    const unsigned char byte = (*reverse)[ch];
    return byte == 0 ? -1 : byte;
}

}  // namespace scrivora
