#include "codepage/CodePage.h"

#include "codepage/CodePageTables.h"
#include "codepage/IconvCodePages.h"

#include <QHash>

#include <algorithm>
#include <cctype>
#include <string>

namespace scrivora {

namespace {

const CodePage kPages[] = {
    {874, codepage_tables::cp874},   {1250, codepage_tables::cp1250}, {1251, codepage_tables::cp1251},
    {1252, codepage_tables::cp1252}, {1253, codepage_tables::cp1253}, {1254, codepage_tables::cp1254},
    {1255, codepage_tables::cp1255}, {1256, codepage_tables::cp1256}, {1257, codepage_tables::cp1257},
    {1258, codepage_tables::cp1258},
};

QHash<char16_t, unsigned char> buildReverseTable(const CodePage& page) {
    QHash<char16_t, unsigned char> reverse;
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const char16_t ch = page.toUnicode(static_cast<unsigned char>(byte));
        if (ch != 0xFFFD && !reverse.contains(ch)) reverse.insert(ch, static_cast<unsigned char>(byte));
    }
    return reverse;
}

// Only characters above 0x7F need a reverse look-up; the tables of the compiled-in code pages are
// built once, thread-safely. Nothing is written in the others, so they go without.
const QHash<char16_t, unsigned char>* reverseTable(const CodePage& page) {
    static const QHash<int, QHash<char16_t, unsigned char>> tables = [] {
        QHash<int, QHash<char16_t, unsigned char>> all;
        for (const CodePage& each : kPages) all.insert(each.number(), buildReverseTable(each));
        return all;
    }();
    const auto found = tables.constFind(page.number());
    return found == tables.constEnd() ? nullptr : &*found;
}

int numberFromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (std::string_view prefix : {"windows-", "x-cp", "cp", "ms-", "windows"}) {
        if (lower.starts_with(prefix)) {
            const std::string digits = lower.substr(prefix.size());
            if (!digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit) && digits.size() <= 5)
                return std::stoi(digits);
        }
    }
    if (lower == "tis-620") return 874;
    return -1;
}

}  // namespace

CodePage::CodePage(int number, const std::array<char16_t, 256>& table, const DoubleBytePairs* pairs)
    : number_(number), table_(table), pairs_(pairs) {}

const CodePage* CodePage::byNumber(int number) {
    for (const CodePage& page : kPages)
        if (page.number() == number) return &page;
    return number > 0 ? iconvCodePage(number) : nullptr;
}

const CodePage* CodePage::byName(std::string_view name) {
    return byNumber(numberFromName(name));
}

const CodePage& CodePage::windows1251() {
    return *byNumber(1251);
}

QString CodePage::decode(QByteArrayView bytes) const {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (isLeadByte(byte) && i + 1 < bytes.size())
            *out++ = QChar(toUnicode(byte, static_cast<unsigned char>(bytes[++i])));
        else
            *out++ = QChar(table_[byte]);
    }
    text.truncate(out - text.constData());
    return text;
}

QByteArray CodePage::encode(QStringView text, char replacement) const {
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
    const QHash<char16_t, unsigned char>* reverse = reverseTable(*this);
    if (!reverse) {
        const auto found = std::find(table_.begin() + 0x80, table_.end(), ch);
        return ch == 0xFFFD || found == table_.end() ? -1 : int(found - table_.begin());
    }
    const auto found = reverse->constFind(ch);
    return found == reverse->constEnd() ? -1 : *found;
}

}  // namespace scrivora
