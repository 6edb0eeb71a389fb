#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <string_view>

namespace scrivora {

// A single-byte Windows code page (874, 1250-1258). Record text, passwords and old XML files use them;
// Qt 6 carries no such tables, so they are compiled in.
class CodePage {
public:
    // nullptr when the code page is not one of ours.
    static const CodePage* byNumber(int number);
    // Accepts IANA and common aliases, case-insensitive: "windows-1251", "cp1251", "x-cp1251", ...
    static const CodePage* byName(std::string_view name);
    static const CodePage& windows1251();

    int number() const { return number_; }
    // Bytes the code page leaves undefined decode to U+FFFD.
    QString decode(QByteArrayView bytes) const;
    // Characters the code page lacks become `replacement`.
    QByteArray encode(QStringView text, char replacement = '?') const;
    char16_t toUnicode(unsigned char byte) const { return table_[byte]; }
    // -1 when the code page has no byte for `ch`.
    int fromUnicode(char16_t ch) const;

    CodePage(int number, const std::array<char16_t, 256>& table);

private:
    int number_;
    const std::array<char16_t, 256>& table_;
};

}  // namespace scrivora
