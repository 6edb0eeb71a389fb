#include "codepage/CodePage.h"

#include "codepage/CodePageTables.h"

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

// Only characters above 0x7F need a reverse look-up; the tables are built once, thread-safely.
const QHash<char16_t, unsigned char>& reverseTable(const CodePage& page) {
    static const QHash<int, QHash<char16_t, unsigned char>> tables = [] {
        QHash<int, QHash<char16_t, unsigned char>> all;
        for (const CodePage& each : kPages) all.insert(each.number(), buildReverseTable(each));
        return all;
    }();
    return *tables.constFind(page.number());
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

CodePage::CodePage(int number, const std::array<char16_t, 256>& table) : number_(number), table_(table) {}

const CodePage* CodePage::byNumber(int number) {
    for (const CodePage& page : kPages)
        if (page.number() == number) return &page;
    return nullptr;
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
    for (char byte : bytes) *out++ = QChar(table_[static_cast<unsigned char>(byte)]);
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
    const auto& reverse = reverseTable(*this);
    const auto found = reverse.constFind(ch);
    return found == reverse.constEnd() ? -1 : *found;
}

}  // namespace scrivora
