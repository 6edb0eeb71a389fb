#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <bitset>
#include <string_view>
#include <vector>

namespace scrivora {

// The characters of a double-byte code page: a lead byte and the byte after it make one character.
struct DoubleBytePairs {
    std::bitset<256> leads;
    std::vector<char16_t> characters;  // at lead * 256 + trail; U+FFFD for pairs the code page lacks
};

// A Windows code page. The single-byte ones of record text, passwords and old XML files (874,
// 1250-1258) are compiled in, as Qt 6 carries no such tables, and so is UTF-8 (65001); every other one
// (the double-byte code pages of East Asia, the Mac code pages, the DOS ones) is read once from the C
// library's iconv.
class CodePage {
public:
    // nullptr when neither the compiled tables nor iconv know the code page.
    static const CodePage* byNumber(int number);
    // Accepts IANA and common aliases, case-insensitive: "windows-1251", "cp1251", "x-cp1251", ...
    static const CodePage* byName(std::string_view name);
    static const CodePage& windows1251();
    static constexpr int Utf8 = 65001;

    int number() const { return number_; }
    // Bytes the code page leaves undefined decode to U+FFFD, as does a lead byte without its trail.
    QString decode(QByteArrayView bytes) const;
    // Characters the code page lacks become `replacement`.
    QByteArray encode(QStringView text, char replacement = '?') const;
    // A lead byte alone is U+FFFD.
    char16_t toUnicode(unsigned char byte) const { return table_[byte]; }
    bool isDoubleByte() const { return pairs_ != nullptr; }
    // UTF-8: a character is one to four bytes, and toUnicode() knows only ASCII.
    bool isUtf8() const { return number_ == Utf8; }
    // Whether a character may take more than one byte: a double-byte code page or UTF-8.
    bool isMultiByte() const { return isDoubleByte() || isUtf8(); }
    bool isLeadByte(unsigned char byte) const { return pairs_ && pairs_->leads[byte]; }
    // The character of a lead byte and its trail byte.
    char16_t toUnicode(unsigned char lead, unsigned char trail) const {
        return pairs_->characters[lead * 256u + trail];
    }
    // -1 when the code page has no byte for `ch`.
    int fromUnicode(char16_t ch) const;

    CodePage(int number, const std::array<char16_t, 256>& table, const DoubleBytePairs* pairs = nullptr);

private:
    int number_;
    const std::array<char16_t, 256>& table_;
    const DoubleBytePairs* pairs_;
};

}  // namespace scrivora
